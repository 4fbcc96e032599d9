// A surface's pixels come out as R, G, B, A bytes whatever order the surface keeps them in, row by
// row past each row's padding.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/sdl/SdlBitmap.h"

namespace engine {
namespace {

TEST(SdlBitmap, EveryPixelOrderGivesTheSameBytes) {
  // Three pixels wide: rows of 12 bytes that 32-bit surfaces keep, 24-bit ones pad.
  constexpr std::array<std::array<std::uint8_t, 4>, 6> kPixels = {{{255, 0, 0, 255}, {0, 128, 0, 64}, {1, 2, 3, 0},
                                                                    {10, 20, 30, 40}, {200, 100, 50, 255}, {0, 0, 255, 128}}};
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 6; ++i) {
      const auto& p = kPixels[static_cast<std::size_t>(i)];
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) + (i / 3) * s->pitch);
      row[i % 3] = SDL_MapRGBA(s->format, p[0], p[1], p[2], p[3]);
    }
    auto b = BitmapOf(s);
    SDL_FreeSurface(s);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->width, 3);
    ASSERT_EQ(b->height, 2);
    for (int i = 0; i < 6; ++i)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(b->rgba[static_cast<std::size_t>(i * 4 + c)], kPixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]) << i << " " << c;
  }
}

TEST(SdlBitmap, AnEmptyOrMissingSurfaceGivesNothing) {
  EXPECT_FALSE(BitmapOf(nullptr));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) {
    EXPECT_FALSE(BitmapOf(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace engine
