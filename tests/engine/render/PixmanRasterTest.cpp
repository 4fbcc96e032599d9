// The renderer's pixman paths against its own loops on the same draws: filled colours give the
// same pixels exactly; sampled pictures give the same pixels wherever the taps agree (clear,
// one colour) and, between texels of different colours, differ by no more than pixman's coarser
// weights (1/128 against 1/256, rows then columns) can make them. Like the own loops, a draw
// clipped to bands, a draw moved by whole pixels, and a copy made once then blended, give what
// the whole draw gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/PixmanRaster.h"
#include "engine/render/SoftRaster.h"

namespace engine {
namespace {

using softraster::Box;

constexpr int kW = 80, kH = 60;
// The weights: each axis's is up to 1/128 lighter in pixman, under two levels of a texel difference
// of at most 255 on both axes together; truncation: the own loops cut after each axis, pixman once.
// The tint and the blend round alike.
constexpr int kSampledSlack = 4;

std::vector<std::uint32_t> Behind() {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(kW * kH));
  for (int i = 0; i < kW * kH; ++i) px[static_cast<std::size_t>(i)] = 0xff000000u | static_cast<std::uint32_t>((i * 0x00050b17) & 0x00ffffff);
  return px;
}

SoftTarget On(std::vector<std::uint32_t>& px) { return {px.data(), kW, kH, 0, 0, kW, kH}; }

// A disc of one colour with soft edges on a clear ground, and a gradient, premultiplied.
SoftTexture Picture(bool gradient, int size) {
  SoftTexture t;
  t.width = t.height = size;
  const float c = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      const auto a = static_cast<std::uint32_t>(std::clamp(c - 2 - d, 0.0f, 1.0f) * 255 + 0.5f);
      const std::uint32_t r = gradient ? static_cast<std::uint32_t>(x * 255 / size) : 230, g = gradient ? static_cast<std::uint32_t>(y * 255 / size) : 120;
      t.pixels.push_back((r * a / 255) | ((g * a / 255) << 8) | ((40 * a / 255) << 16) | (a << 24));
    }
  t.FindRows();
  return t;
}

int Farthest(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 32; c += 8) most = std::max(most, std::abs(static_cast<int>((a[i] >> c) & 255u) - static_cast<int>((b[i] >> c) & 255u)));
  return most;
}

TEST(PixmanRaster, FilledColoursGiveTheOwnLoopsPixels) {
  const SoftTint tints[] = {{15, 60, 100, 128}, {1, 0, 2, 3}, {250, 10, 200, 254}, {0, 0, 0, 90}, {30, 120, 200, 255}};
  const Box boxes[] = {{3.2f, 4.7f, 70.5f, 51.49f}, {-20, -8, 200, 99}, {10.5f, 10.5f, 11.5f, 40}};
  for (const SoftTint& tint : tints)
    for (const Box& box : boxes) {
      SCOPED_TRACE(testing::Message() << "alpha " << tint.a << " box from " << box.x0);
      ASSERT_TRUE(pixmanraster::Fills(tint));
      std::vector<std::uint32_t> own = Behind(), pix = Behind();
      SoftTarget masked = On(own);
      masked.x0 = 5, masked.y0 = 2, masked.x1 = 77, masked.y1 = 50;
      softraster::FillRect(masked, box, tint);
      masked.pixels = pix.data();
      pixmanraster::FillRect(masked, box, tint);
      EXPECT_EQ(pix, own);
    }
  EXPECT_FALSE(pixmanraster::Fills({0, 0, 0, 0}));
}

TEST(PixmanRaster, SampledPicturesStayWithinTheWeightsRoundingOfTheOwnLoops) {
  struct Case {
    const char* name;
    bool gradient;
    int size;
    Box box;
    float u0, v0, du, dv;
    SoftTint tint;
  } cases[] = {
      {"a disc a little smaller, at a fraction", false, 48, {4.3f, 3.6f, 45.3f, 44.6f}, 0, 0, 48 / 41.0f, 48 / 41.0f, {}},
      {"a disc grown", false, 16, {2.5f, 1.25f, 70.1f, 58.3f}, 0, 0, 16 / 67.6f, 16 / 57.05f, {}},
      {"a gradient shrunk by half, faded", true, 64, {10.2f, 5.9f, 42.2f, 37.9f}, 0, 0, 2, 2, {128, 128, 128, 128}},
      {"a gradient shifted by part of a pixel", true, 40, {5.5f, 6.25f, 45.5f, 46.25f}, 0, 0, 1, 1, {}},
      {"mirrored, past the edges", true, 40, {-9.7f, -5.2f, 90.4f, 72.9f}, 40, 0, -0.4f, 0.53f, {}},
      {"part of a picture", true, 40, {0.4f, 0.4f, 30.4f, 20.4f}, 12, 9, 0.7f, 0.8f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoftTexture t = Picture(c.gradient, c.size);
    const softraster::Landing land = softraster::LandingOf(c.box, c.u0, c.v0, c.du, c.dv);
    // A disc of one colour is the own loops' to draw; pixman must still agree on it.
    EXPECT_EQ(pixmanraster::Samples(t, land, c.du, c.dv, c.tint), c.gradient);
    std::vector<std::uint32_t> own = Behind(), pix = Behind(), banded = Behind(), copied = Behind();
    softraster::TextureRect(On(own), c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    pixmanraster::TextureRect(On(pix), c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    ASSERT_NE(own, Behind());
    EXPECT_LE(Farthest(pix, own), c.gradient ? kSampledSlack : 2);
    if (!c.gradient) {
      // One colour inside, clear outside: only the soft rim may differ.
      int differ = 0;
      for (std::size_t i = 0; i < own.size(); ++i) differ += own[i] != pix[i];
      EXPECT_LT(differ, static_cast<int>(2 * M_PI * c.size / std::min(c.du, c.dv) * 2));
    }
    for (int y0 = 0; y0 < kH; y0 += 7) {
      SoftTarget band = On(banded);
      band.y0 = y0, band.y1 = std::min(kH, y0 + 7);
      pixmanraster::TextureRect(band, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    }
    EXPECT_EQ(banded, pix);
    // Moved by whole pixels, a draw gives the same pixels moved (the window moves what it drew).
    std::vector<std::uint32_t> here(own.size(), 0xff204060u), there(own.size(), 0xff204060u);
    pixmanraster::TextureRect(On(here), c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    pixmanraster::TextureRect(On(there), {c.box.x0 + 3, c.box.y0 + 2, c.box.x1 + 3, c.box.y1 + 2}, t, c.u0, c.v0, c.du, c.dv, c.tint);
    int moved = 0;
    for (int y = 2; y < kH; ++y)
      for (int x = 3; x < kW; ++x) moved += there[static_cast<std::size_t>(y * kW + x)] != here[static_cast<std::size_t>((y - 2) * kW + x - 3)];
    EXPECT_EQ(moved, 0);
    SoftTexture copy;
    pixmanraster::Resample(copy, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    ASSERT_EQ(copy.width, land.width());
    ASSERT_EQ(copy.height, land.height());
    const Box at{static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)};
    softraster::TextureRect(On(copied), at, copy, 0, 0, 1, 1, {});
    EXPECT_EQ(copied, pix);
  }
}

TEST(PixmanRaster, LeavesCopiesColouredTintsDiscsAndFarCoordinatesToTheOwnLoops) {
  const SoftTexture gradient = Picture(true, 28), disc = Picture(false, 28);
  const softraster::Landing shifted = softraster::LandingOf({2.5f, 2.5f, 30.5f, 30.5f}, 0, 0, 1, 1);
  EXPECT_TRUE(pixmanraster::Samples(gradient, shifted, 1, 1, {}));
  EXPECT_TRUE(pixmanraster::Samples(gradient, shifted, 1, 1, {90, 90, 90, 90})) << "a fade";
  EXPECT_FALSE(pixmanraster::Samples(gradient, softraster::LandingOf({2, 2, 30, 30}, 0, 0, 1, 1), 1, 1, {})) << "pixel for pixel";
  EXPECT_FALSE(pixmanraster::Samples(gradient, shifted, 1, 1, {200, 120, 60, 255})) << "a coloured tint";
  EXPECT_FALSE(pixmanraster::Samples(disc, shifted, 1, 1, {})) << "mostly clear or one colour";
  EXPECT_FALSE(pixmanraster::Samples(gradient, softraster::LandingOf({-1e5f, 0, 10.5f, 10}, 0, 0, 0.5f, 0.5f), 0.5f, 0.5f, {})) << "far off";
}

}  // namespace
}  // namespace engine
