// SDL's allocations through our functions: large blocks on pages of their own, everything else
// (and every block SDL took before the functions were handed over) as malloc has it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/sdl/SdlMemory.h"

namespace {

TEST(SdlMemoryTest, LargeAndSmallBlocksBehaveAsMallocsWouldWhicheverAllocatorMadeThem) {
  void* before = SDL_malloc(100);  // taken before our functions were installed
  std::memset(before, 7, 100);
  engine::SdlMemory::Install();
  engine::SdlMemory::Install();

  const std::size_t large = engine::SdlMemory::kLargeBlock + 12345;
  auto* zeros = static_cast<std::uint8_t*>(SDL_calloc(1, large));
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(zeros) % (std::uintptr_t{2} << 20), 0u);
  EXPECT_EQ(zeros[0] | zeros[large / 2] | zeros[large - 1], 0);
  zeros[large - 1] = 9;

  // Grown and shrunk across the line between the two kinds, the contents stay.
  auto* grown = static_cast<std::uint8_t*>(SDL_realloc(before, large));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[0], 7);
  EXPECT_EQ(grown[99], 7);
  grown[large - 1] = 5;
  auto* same = static_cast<std::uint8_t*>(SDL_realloc(grown, large - 1000));
  EXPECT_EQ(same, grown);
  auto* larger = static_cast<std::uint8_t*>(SDL_realloc(same, 2 * large));
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(larger[99], 7);
  larger[2 * large - 1] = 1;
  auto* small = static_cast<std::uint8_t*>(SDL_realloc(larger, 50));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small[49], 7);
  SDL_free(small);
  SDL_free(zeros);
  SDL_free(nullptr);

  // SDL's own users: a screen-sized surface (cleared by SDL as it makes it) and a small one.
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1200, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(static_cast<std::uint32_t*>(screen->pixels)[1920 * 1200 - 1], 0u);
  SDL_FillRect(screen, nullptr, 0xFFFFFFFFu);
  EXPECT_EQ(static_cast<std::uint32_t*>(screen->pixels)[1920 * 1200 - 1], 0xFFFFFFFFu);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(icon);
}

}  // namespace
