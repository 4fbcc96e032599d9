// The shared picture cache stays within its budget however many pictures a session shows: the
// least recently drawn go first, what the current frame draws stays, and a closed screen's pictures
// go once the next screen has been drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticState.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlRender.h"

namespace engine {
namespace {

constexpr int kSide = 128;  // 64 KiB a picture
constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * 4;

DrawItem Quad(const std::string& texture, float x) {
  DrawItem item;
  item.texture = texture;
  const Color white = Color::White();
  item.vertices = {{{x, 0}, white, {0, 1}}, {{x + 4, 0}, white, {1, 1}}, {{x + 4, 4}, white, {1, 0}}, {{x, 4}, white, {0, 0}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

std::string Name(int i) { return "cache-test/" + std::to_string(i); }

class RenderCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    SdlRender::Install();
    RenderCache::Clear();
    RenderCache::SetBudget(16 * kPictureBytes);
    for (int i = 0; i < 64; ++i) Textures::Register(Name(i), Bitmap(kSide, kSide, {10, 20, 30, 255}));
  }
  void TearDown() override {
    RenderCache::SetBudget(RenderCache::kDefaultBudgetBytes);
    StaticState::ResetAll();
    SdlRender::Shutdown();
  }
  // One drawn frame showing the pictures `from` .. `to` - 1.
  static void Draw(int from, int to) {
    DrawList list;
    for (int i = from; i < to; ++i) list.items.push_back(Quad(Name(i), static_cast<float>(i % 16) * 4));
    ASSERT_TRUE(Offscreen::Render(list, 64, 8).has_value());
  }
  static bool Cached(int i) {
    const std::size_t before = RenderCache::bytes();
    DrawList list;
    list.items.push_back(Quad(Name(i), 0));
    // A look-up of a cached picture adds nothing; one that was evicted is made again.
    Offscreen::Render(list, 8, 8);
    return RenderCache::bytes() == before;
  }
};

TEST_F(RenderCacheTest, ASessionOfManyPicturesStaysWithinTheBudgetLeastRecentlyDrawnFirst) {
  // Sixty-four pictures, four a frame, over and over: four times the budget in all.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 64; i += 4) {
      Draw(i, i + 4);
      EXPECT_LE(RenderCache::bytes(), RenderCache::budget());
    }
  // The last frames' pictures are the ones kept; the oldest were let go.
  EXPECT_TRUE(Cached(63));
  EXPECT_TRUE(Cached(60));
  EXPECT_FALSE(Cached(0));
}

TEST_F(RenderCacheTest, WhatTheFrameDrawsStaysEvenAboveTheBudget) {
  Draw(0, 24);  // one frame of one and a half budgets
  EXPECT_EQ(RenderCache::bytes(), 24 * kPictureBytes);
  Draw(0, 1);   // the next frame draws one: the rest may go, down to the budget
  EXPECT_LE(RenderCache::bytes(), RenderCache::budget());
  EXPECT_TRUE(Cached(0));
}

TEST_F(RenderCacheTest, ReleaseKeepsOnlyWhatTheLastFrameDrew) {
  Draw(0, 8);   // the closed screen
  Draw(6, 10);  // the new screen's first frame shares two pictures with it
  RenderCache::Release();
  EXPECT_EQ(RenderCache::bytes(), 4 * kPictureBytes);
  for (int i : {6, 7, 8, 9}) EXPECT_TRUE(Cached(i)) << i;
  EXPECT_FALSE(Cached(0));
}

TEST_F(RenderCacheTest, AMissingPictureCostsNothingAndIsNotLoadedAgainAfterARelease) {
  DrawList list;
  list.items.push_back(Quad("cache-test/missing.png", 0));
  Offscreen::Render(list, 8, 8);
  const std::size_t entries = RenderCache::textureCount();
  Draw(0, 1);
  RenderCache::Release();
  EXPECT_EQ(RenderCache::textureCount(), entries + 1);  // the broken entry stays (not logged again), and picture 0
}

// A picture drawn scaled, tinted or turned at the same place frame after frame: the renderer samples it
// into a copy once it has drawn it there twice and blends the copy from then on, with the same
// pixels; a picture moving by part of a pixel each frame makes no copies; copies count towards
// the cache's bytes and go with the screen that drew them.
TEST_F(RenderCacheTest, PicturesDrawnInPlaceAreSampledOnceAndLookTheSame) {
  Bitmap b(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) b.Set(x, y, {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 77, static_cast<std::uint8_t>(x < 8 ? 100 : 255)});
  Textures::Register("cache-test/gradient", b);
  auto scaled = [](float x, Color tint) {
    DrawItem item = Quad("cache-test/gradient", 0);
    const Vector2 corners[4] = {{x, 3.3f}, {x + 90.7f, 3.3f}, {x + 90.7f, 80.1f}, {x, 80.1f}};
    for (int i = 0; i < 4; ++i) item.vertices[static_cast<std::size_t>(i)].position = corners[i], item.vertices[static_cast<std::size_t>(i)].color = tint;
    return item;
  };
  const Color tint{0.9f, 0.5f, 0.25f, 0.8f};
  DrawItem turned = scaled(30.2f, tint);  // a quarter turn and a little more
  for (DrawVertex& v : turned.vertices) {
    const Vector2 d = v.position - Vector2{70, 45};
    v.position = Vector2{70 - d.y * 0.9f + d.x * 0.1f, 45 + d.x * 0.9f + d.y * 0.1f};
  }
  SoftRenderer renderer(128, 96);
  DrawList list;
  list.items = {scaled(10.4f, Color::White()), scaled(20.7f, tint), turned};
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 0; frame < 4; ++frame) {
    renderer.Draw(list, Color::Black());
    frames.push_back(renderer.pixels());
    EXPECT_EQ(RenderCache::resampledCount(), frame == 0 ? 0u : 3u) << frame;
  }
  for (int frame = 1; frame < 4; ++frame) EXPECT_EQ(frames[static_cast<std::size_t>(frame)], frames[0]) << frame;
  EXPECT_GT(RenderCache::bytes(), kPictureBytes);  // the picture and its three copies
  // Banded by the renderer, drawn in part (a damaged rectangle), it stays the same picture.
  renderer.DrawDamaged(list, Color::Black(), {30, 20, 50, 40});
  EXPECT_EQ(renderer.pixels(), frames[0]);

  RenderCache::Clear();
  for (int frame = 0; frame < 6; ++frame) {
    list.items = {scaled(10.4f + 0.3f * static_cast<float>(frame), tint)};
    renderer.Draw(list, Color::Black());
  }
  EXPECT_EQ(RenderCache::resampledCount(), 0u);

  list.items = {scaled(10.4f, tint)};
  for (int frame = 0; frame < 3; ++frame) renderer.Draw(list, Color::Black());
  EXPECT_EQ(RenderCache::resampledCount(), 1u);
  Draw(0, 1);  // the next screen draws something else
  RenderCache::Release();
  EXPECT_EQ(RenderCache::resampledCount(), 0u);
  EXPECT_EQ(RenderCache::bytes(), kPictureBytes);
}

}  // namespace
}  // namespace engine
