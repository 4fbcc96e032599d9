// Pictures that are one white circle: told apart from every other document, and drawn as circles
// where they land with the pixels their raster gives, within the softness of an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/StaticState.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/VectorCircle.h"
#include "engine/sdl/SdlRender.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">)"
    "\n  <circle cx=\"64\" cy=\"64\" r=\"62\" fill=\"#FFFFFF\"/>\n</svg>\n";

TEST(VectorCircleTest, OnlyADocumentOfOneWhiteCircleIsACircle) {
  const std::string root = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)";
  struct Case {
    std::string svg;
    bool circle;
  } cases[] = {
      {kDisc, true},
      {"<?xml version=\"1.0\"?><!-- a dot -->" + root + R"(<circle cx="8" cy="8" r="7" fill="white"/></svg>)", true},
      {R"(<svg width="16px" height="16px"><circle r="7" cx='8' cy='8' fill="#fff"/></svg>)", true},
      {root + R"(<circle cx="8" cy="8" r="7"/></svg>)", false},  // no fill: black
      {root + R"(<circle cx="8" cy="8" r="7" fill="#FF0000"/></svg>)", false},
      {root + R"(<circle cx="8" cy="8" r="7" fill="none" stroke="#FFFFFF" stroke-width="2"/></svg>)", false},
      {root + R"(<circle cx="8" cy="8" r="7" fill="#FFFFFF" opacity="0.5"/></svg>)", false},
      {root + R"d(<circle cx="8" cy="8" r="7" fill="#FFFFFF" transform="scale(2)"/></svg>)d", false},
      {root + R"(<circle cx="8" cy="8" r="0" fill="#FFFFFF"/></svg>)", false},
      {root + R"(<circle cx="8" cy="8" r="7" fill="#FFFFFF"/><g/></svg>)", false},
      {root + R"(<circle cx="4" cy="8" r="3" fill="#FFFFFF"/><circle cx="12" cy="8" r="3" fill="#FFFFFF"/></svg>)", false},
      {R"(<svg width="16" height="16" viewBox="0 0 32 32"><circle cx="16" cy="16" r="14" fill="#FFFFFF"/></svg>)", false},
      {R"(<svg width="1in" height="1in"><circle cx="8" cy="8" r="7" fill="#FFFFFF"/></svg>)", false},
      {R"(<svg viewBox="0 0 16 16"><circle cx="8" cy="8" r="7" fill="#FFFFFF"/></svg>)", false},
      {root + R"(<circle cx="8" cy="8" r="7" fill="#FFFFFF")", false},  // cut short
      {root + R"(<circle cx="8" cy="8" r="7x" fill="#FFFFFF"/></svg>)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(ReadVectorCircle(c.svg).has_value(), c.circle);
  }
  const auto disc = ReadVectorCircle(kDisc);
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->width, 128);
  EXPECT_EQ(disc->cx, 64);
  EXPECT_EQ(disc->r, 62);
}

class DrawnCircleTest : public ::testing::Test {
protected:
  void SetUp() override {
    SdlRender::Install();
    disc = Write("disc.svg", kDisc);
    // The same picture in a document that is not one circle alone: drawn from its raster.
    std::string raster = kDisc;
    raster.insert(raster.find("</svg>"), "<g/>");
    sampled = Write("sampled.svg", raster);
  }
  void TearDown() override {
    StaticState::ResetAll();
    SdlRender::Shutdown();
  }
  std::string Write(const std::string& file, const std::string& text) {
    const std::string path = folder.File(file);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testsupport::TempDataFolder folder;
  std::string disc, sampled;
};

// A quad of `colour` from screen (x, y) of size w × h (y up) showing the whole picture.
DrawItem Quad(const std::string& texture, float x, float y, float w, float h, Color colour) {
  DrawItem item;
  item.texture = texture;
  item.vertices = {{{x, y}, colour, {0, 1}}, {{x + w, y}, colour, {1, 1}}, {{x + w, y + h}, colour, {1, 0}}, {{x, y + h}, colour, {0, 0}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

// The same quad turned by `degrees` about its centre (and mirrored left to right when asked).
DrawItem Turned(const std::string& texture, float x, float y, float size, float degrees, bool mirrored, Color colour) {
  DrawItem item = Quad(texture, x, y, size, size, colour);
  const float rad = degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad), cx = x + size / 2, cy = y + size / 2;
  for (DrawVertex& v : item.vertices) {
    if (mirrored) v.uv.x = 1 - v.uv.x;
    const float dx = v.position.x - cx, dy = v.position.y - cy;
    v.position = {cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
  }
  return item;
}

int Differs(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return most;
}

// Small dots to the largest states, on whole and part pixels, opaque and faded, over a backdrop
// of another colour: inside and outside the rim the pixels are the raster's exactly; on the rim
// they differ by no more than the edge's softness may (the raster's own edge is blurred by its
// resampling, most where it lands on part pixels): at most 64 levels a channel, 10 on average.
TEST_F(DrawnCircleTest, LandsAsItsRasterWithinTheEdgesSoftness) {
  constexpr int kW = 960, kH = 960;
  struct Case {
    float x, y, size;
    Color colour;
  } cases[] = {
      {10, 10, 18, Color::White()},           {20.3f, 30.7f, 40, {0.16f, 0.24f, 0.37f, 1}},
      {100.5f, 60.25f, 160, {0.8f, 0.2f, 0.5f, 1}}, {50.4f, 40.6f, 523.7f, Color::White()},
      {3.1f, 2.9f, 931.3f, {1, 1, 1, 0.6f}},  {200, 100, 64, {0.2f, 0.7f, 0.3f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " at " << c.x << ", " << c.y);
    SoftRenderer circle(kW, kH), raster(kW, kH);
    for (auto [surface, name] : {std::pair{&circle, disc}, std::pair{&raster, sampled}}) {
      DrawList list;
      list.items.push_back(Quad("", 0, 0, kW, kH, {0.9f, 0.9f, 0.9f, 1}));
      list.items.push_back(Quad(name, c.x, c.y, c.size, c.size, c.colour));
      surface->Draw(list, Color::Black());
    }
    ASSERT_NE(RenderCache::Circle(disc), nullptr);
    EXPECT_EQ(RenderCache::Circle(sampled), nullptr);
    // The circle in target pixels (y down).
    const double r = c.size * 62.0 / 128, cx = c.x + c.size / 2.0, cy = kH - (c.y + c.size / 2.0);
    int worst = 0, farOff = 0;
    long long sum = 0, rim = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
        const int d = Differs(circle.pixels()[i], raster.pixels()[i]);
        const double fromRim = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
        if (fromRim > 2.5) {
          farOff += d > 2;  // the raster's interior and its outside: its own rounding only
          continue;
        }
        worst = std::max(worst, d), sum += d, ++rim;
      }
    EXPECT_EQ(farOff, 0);
    EXPECT_LE(worst, 64);
    EXPECT_LE(static_cast<double>(sum) / static_cast<double>(std::max(1LL, rim)), 10.0);
  }
}

// Turned (a dot on a slanted arrow) or mirrored, a circle is still drawn as one where it lands,
// with its raster's pixels within the edge's softness; a stretched or cut turned picture is not a
// circle and gives its raster's pixels exactly.
TEST_F(DrawnCircleTest, ATurnedCircleLandsAsItsRaster) {
  constexpr int kW = 400, kH = 400;
  struct Case {
    float size, degrees;
    bool mirrored;
    float stretch;  // the quad's height over its width after the turn
  } cases[] = {
      {18, 33, false, 1}, {40.6f, 135.5f, true, 1}, {250.3f, 71, false, 1}, {18, 200, false, 1}, {100, 30, false, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " turned " << c.degrees << (c.mirrored ? " mirrored" : "") << " stretched " << c.stretch);
    SoftRenderer circle(kW, kH), raster(kW, kH);
    for (auto [surface, name] : {std::pair{&circle, disc}, std::pair{&raster, sampled}}) {
      DrawList list;
      list.items.push_back(Quad("", 0, 0, kW, kH, {0.9f, 0.9f, 0.9f, 1}));
      DrawItem dot = Turned(name, 60.3f, 70.6f, c.size, c.degrees, c.mirrored, {0.16f, 0.24f, 0.37f, 1});
      for (DrawVertex& v : dot.vertices) v.position.y = 70.6f + (v.position.y - 70.6f) * c.stretch;
      list.items.push_back(dot);
      surface->Draw(list, Color::Black());
    }
    if (c.stretch != 1) {
      EXPECT_EQ(circle.pixels(), raster.pixels());  // an ellipse: sampled from the raster like any picture
      continue;
    }
    // As unturned: the raster's pixels off the rim, the edge's softness on it.
    const double r = c.size * 62.0 / 128, cx = 60.3 + c.size / 2.0, cy = kH - (70.6 + c.size / 2.0);
    int worst = 0, farOff = 0;
    long long sum = 0, rim = 0, differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
        const int d = Differs(circle.pixels()[i], raster.pixels()[i]);
        differing += d > 0;
        if (std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r) > 2.5) {
          farOff += d > 2;
          continue;
        }
        worst = std::max(worst, d), sum += d, ++rim;
      }
    EXPECT_GT(differing, 0) << "drawn as a circle, not from the raster";
    EXPECT_EQ(farOff, 0);
    EXPECT_LE(worst, 64);
    EXPECT_LE(static_cast<double>(sum) / static_cast<double>(std::max(1LL, rim)), 10.0);
  }
}

// Drawn in bands or through a mask, each pixel of a circle is what the whole drawing gives it.
TEST_F(DrawnCircleTest, AClippedCircleGivesTheWholeDrawingsPixels) {
  constexpr int kW = 300, kH = 300;
  DrawList list;
  list.items.push_back(Quad(disc, 20.4f, 15.6f, 250.3f, 250.3f, {0.8f, 0.2f, 0.5f, 1}));
  SoftRenderer whole(kW, kH), parts(kW, kH);
  whole.Draw(list, Color::Black());
  parts.Draw(DrawList{}, Color::Black());
  for (int x = 0; x < kW; x += 37)
    for (int y = 0; y < kH; y += 41) parts.DrawDamaged(list, Color::Black(), Rect(static_cast<float>(x), static_cast<float>(y), 37, 41));
  EXPECT_EQ(whole.pixels(), parts.pixels());
}

}  // namespace
}  // namespace engine
