// The shared picture cache stays within its budget however many pictures a session shows: the
// least recently drawn go first, what the current frame draws stays, and a closed screen's pictures
// go once the next screen has been drawn.
#include <gtest/gtest.h>

#include <cmath>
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

// A lone tinted picture moving by parts of a pixel, as a settling layout moves its nodes' icons: it
// lands on the nearest eighth of a pixel, so once each eighth has been seen twice it is blended
// from copies, and every frame's picture is the exact landing's but for that sixteenth of a pixel
// at most: on a hard edge, no channel further off than the edge's step over the shift, plus a
// rounding.
TEST_F(RenderCacheTest, ALonePictureMovingByPartsOfAPixelIsDrawnFromCopiesWithinAShiftOfASixteenth) {
  constexpr int kDisc = 96;
  Bitmap b(kDisc, kDisc);
  for (int y = 0; y < kDisc; ++y)
    for (int x = 0; x < kDisc; ++x) {
      const float dx = static_cast<float>(x) - 47.5f, dy = static_cast<float>(y) - 47.5f;
      b.Set(x, y, dx * dx + dy * dy < 44 * 44 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0});
    }
  Textures::Register("cache-test/disc", b);
  const SoftTexture* source = RenderCache::Texture("cache-test/disc");
  ASSERT_NE(source, nullptr);
  const Color tint{0.2f, 0.6f, 0.9f, 1};
  constexpr float kSize = 81.9f, kScale = kDisc / kSize;
  SoftRenderer renderer(192, 128);
  std::size_t copies = 0;
  for (int frame = 0; frame < 48; ++frame) {
    SCOPED_TRACE(frame);
    // A slow drift that never comes back to a place but to every eighth many times.
    const float x = 20.03f + 0.37f * static_cast<float>(frame), y = 9.71f + 0.29f * static_cast<float>(frame);
    DrawItem item = Quad("cache-test/disc", 0);
    const Vector2 corners[4] = {{x, 128 - y - kSize}, {x + kSize, 128 - y - kSize}, {x + kSize, 128 - y}, {x, 128 - y}};
    for (int i = 0; i < 4; ++i) item.vertices[static_cast<std::size_t>(i)].position = corners[i], item.vertices[static_cast<std::size_t>(i)].color = tint;
    DrawList list;
    list.items = {item};
    renderer.Draw(list, Color::Black());
    if (frame == 47) copies = RenderCache::resampledCount();

    std::vector<std::uint32_t> exact(192 * 128, 0xFF000000u);
    const SoftTarget whole{exact.data(), 192, 128, 0, 0, 192, 128};
    softraster::TextureRect(whole, {x, y, x + kSize, y + kSize}, *source, 0, 0, kScale, kScale, {51, 153, 230, 255});
    const float shift = (std::fabs(std::nearbyint(x * 8) / 8 - x) + std::fabs(std::nearbyint(y * 8) / 8 - y)) * kScale;
    ASSERT_LE(shift, 2 * kScale / 16);
    const int bound = static_cast<int>(std::ceil(255 * shift)) + 2;
    int worst = 0;
    for (std::size_t i = 0; i < exact.size(); ++i)
      for (int c = 0; c < 32; c += 8)
        worst = std::max(worst, std::abs(static_cast<int>((exact[i] >> c) & 255) - static_cast<int>((renderer.pixels()[i] >> c) & 255)));
    EXPECT_LE(worst, bound);
  }
  // Copies of the eighths the drift came back to, fewer than the frames.
  EXPECT_GE(copies, 3u);
  EXPECT_LT(copies, 40u);
}

// A nine-slice of `texture` over the grid lines xs x ys (top down, on a surface 96 high), its
// texture cut at uvs: 16 corners, 9 quads.
DrawItem NineSlice(const char* texture, const float (&xs)[4], const float (&ys)[4], const float (&uvs)[4]) {
  DrawItem item;
  item.kind = DrawItemKind::SlicedImage;
  item.texture = texture;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) item.vertices.push_back({{xs[i], 96 - ys[j]}, Color::White(), {uvs[i], uvs[j]}});
  for (std::uint32_t j = 0; j < 3; ++j)
    for (std::uint32_t i = 0; i < 3; ++i) {
      const std::uint32_t a = j * 4 + i;
      item.indices.insert(item.indices.end(), {a, a + 1, a + 5, a + 5, a + 4, a});
    }
  return item;
}

// A nine-slice drifting by parts of a pixel lands where it falls, every part with the others: its
// corners (drawn as they are, so worth a copy) snapped on their own would open a gap to the
// stretched edges beside them. One opaque colour throughout: every pixel inside is that colour.
TEST_F(RenderCacheTest, ANineSliceMovingByPartsOfAPixelOpensNoSeam) {
  Textures::Register("cache-test/slice", Bitmap(30, 30, {200, 40, 90, 255}));
  SoftRenderer renderer(96, 96);
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE(frame);
    const float x = 10.03f + 0.37f * static_cast<float>(frame), y = 7.71f + 0.29f * static_cast<float>(frame);
    const float xs[4] = {x, x + 20, x + 40.4f, x + 60.4f}, ys[4] = {y, y + 20, y + 40.4f, y + 60.4f}, uvs[4] = {0, 1 / 3.0f, 2 / 3.0f, 1};
    DrawList list;
    list.items = {NineSlice("cache-test/slice", xs, ys, uvs)};
    renderer.Draw(list, Color::Black());
    int seams = 0;
    for (int py = static_cast<int>(std::ceil(y)) + 1; py < static_cast<int>(y + 60.4f) - 1; ++py)
      for (int px = static_cast<int>(std::ceil(x)) + 1; px < static_cast<int>(x + 60.4f) - 1; ++px)
        seams += renderer.pixels()[static_cast<std::size_t>(py) * 96 + static_cast<std::size_t>(px)] != (200u | 40u << 8 | 90u << 16 | 255u << 24);
    EXPECT_EQ(seams, 0);
  }
}

// A nine-slice drawn at the same place frame after frame (a button over a moving workspace): its
// edges, stretched along their length only, are blended from copies once seen twice, with the
// same pixels; its middle, stretched both ways, and its small corners are drawn as they are.
TEST_F(RenderCacheTest, ANineSlicesEdgesInPlaceAreDrawnFromCopiesWithTheSamePixels) {
  Bitmap b(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) b.Set(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 90, 255});
  Textures::Register("cache-test/panel", b);
  const float xs[4] = {10.3f, 20.3f, 80.3f, 90.3f}, ys[4] = {6.6f, 16.6f, 76.6f, 86.6f}, uvs[4] = {0, 1 / 3.0f, 2 / 3.0f, 1};
  const DrawItem item = NineSlice("cache-test/panel", xs, ys, uvs);
  SoftRenderer renderer(100, 96);
  DrawList list;
  list.items = {item};
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 0; frame < 4; ++frame) {
    renderer.Draw(list, Color::Black());
    frames.push_back(renderer.pixels());
  }
  EXPECT_EQ(RenderCache::resampledCount(), 4u);
  for (int frame = 1; frame < 4; ++frame) EXPECT_EQ(frames[static_cast<std::size_t>(frame)], frames[0]) << frame;
}

}  // namespace
}  // namespace engine
