// A retained group's items drawn as one picture of their look: the picture is made the first time
// a look is drawn, blended wherever the group moves, made anew when the look changes, shared by
// groups that look alike, and let go once no group draws it; drawn through it a group looks as its
// items do, within what its origin's snap to a whole pixel moves, and exactly as its kept picture
// when the cache keeps none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlRender.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

constexpr int kWidth = 200, kHeight = 140;
constexpr std::uint64_t kGroup = 7;

DrawItem Quad(const std::string& texture, Rect r, Color colour) {
  DrawItem item;
  item.texture = texture;
  item.vertices = {{{r.xMin(), r.yMin()}, colour, {0, 1}},
                   {{r.xMax(), r.yMin()}, colour, {1, 1}},
                   {{r.xMax(), r.yMax()}, colour, {1, 0}},
                   {{r.xMin(), r.yMax()}, colour, {0, 0}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

// What a node of the flow editor draws, around `at`: a disc, a picture sampled at 1.5 times its
// size, a scaled number and a see-through plain square.
struct Look {
  Color disc{0.9f, 0.3f, 0.1f, 1};
  std::string number = "42";
  float scale = 1;
};

class GroupPictureTest : public ::testing::Test {
protected:
  void SetUp() override {
    SdlRender::Install();
    RenderCache::Clear();
    circle_ = folder_.File("circle.svg");
    std::ofstream(circle_) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                              R"(<circle cx="50" cy="50" r="50" fill="#ffffff"/></svg>)";
    Bitmap stripes(12, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x)
        stripes.Set(x, y, {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(255 - y * 30), 90, static_cast<std::uint8_t>(x < 2 ? 128 : 255)});
    Textures::Register("group-test/stripes", stripes);
  }
  void TearDown() override {
    StaticState::ResetAll();
    SdlRender::Shutdown();
  }

  DrawList Scene(Vector2 at, const Look& look = {}, std::uint64_t group = kGroup) const {
    DrawList list;
    // A background of two colours behind the group, which it is blended over.
    list.items.push_back(Quad("", Rect(0, 0, kWidth, kHeight / 2.0f), Color(0.2f, 0.25f, 0.6f, 1)));
    list.items.push_back(Quad("", Rect(0, kHeight / 2.0f, kWidth, kHeight / 2.0f), Color(0.95f, 0.95f, 0.9f, 1)));
    const float s = look.scale;
    std::vector<DrawItem> items;
    items.push_back(Quad(circle_, Rect(at.x - 40 * s, at.y - 40 * s, 80 * s, 80 * s), look.disc));
    items.push_back(Quad("group-test/stripes", Rect(at.x - 18 * s, at.y - 2 * s, 18 * s, 12 * s), Color::White()));
    DrawItem text;
    text.kind = DrawItemKind::Text;
    text.runs.push_back({.text = look.number, .font = "", .pixelSize = 17.3f * s, .color = Color::White(), .origin = {at.x + 2 * s, at.y + 4 * s},
                         .width = 20 * s, .lineHeight = 20 * s});
    items.push_back(text);
    items.push_back(Quad("", Rect(at.x - 30 * s, at.y - 30 * s, 30 * s, 14 * s), Color(0, 0, 0, 0.5f)));
    for (DrawItem& item : items) {
      item.group = group;
      item.groupOrigin = at;
      list.items.push_back(std::move(item));
    }
    return list;
  }
  static DrawList Ungrouped(DrawList list) {
    for (DrawItem& item : list.items) item.group = 0;
    return list;
  }
  // The list drawn on `surface`; how many groups it drew as pictures.
  static int Draw(SoftRenderer& surface, const DrawList& list) {
    surface.Draw(list, Color::Black());
    return surface.groupPicturesDrawn();
  }
  // The largest difference of any channel between the two surfaces, and how many pixels differ by
  // more than 8.
  struct Difference {
    int largest = 0;
    int pixels = 0;
    int far = 0;
  };
  static Difference Compare(const SoftRenderer& a, const SoftRenderer& b) {
    Difference d;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a.pixels()[i] >> shift) & 255) - static_cast<int>((b.pixels()[i] >> shift) & 255)));
      d.largest = std::max(d.largest, most);
      d.pixels += most > 8;
      d.far += most > 64;
    }
    return d;
  }

  std::string circle_;
  testsupport::TempDataFolder folder_;
};

// Where the group's origin lies within its pixel sets how far the picture may be from its items:
// on a whole pixel it is where they are (blending rounds a little otherwise); elsewhere up to half
// a pixel off, which a soft edge shows as that share of its contrast and a hard edge (a picture's
// side, a mask's) that passes a pixel's centre by it as a row or column of pixels (of 12 to 80)
// on the other side. Kept or not, its picture is the same.
struct PlaceCase {
  const char* name;
  Vector2 at;
  bool masked;
  int largest;  // of any channel of any pixel
  int far;      // pixels more than 64 off
  int visible;  // pixels more than 8 off: the edges' own (the disc's soft edge is some 250)
};

class GroupPictureAtTest : public GroupPictureTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(GroupPictureAtTest, DrawnAsItsPictureItLooksAsItsItems) {
  const PlaceCase& c = GetParam();
  DrawList list = Scene(c.at);
  if (c.masked)
    for (std::size_t i = 2; i < list.items.size(); ++i) list.items[i].clipped = true, list.items[i].clip = Rect(c.at.x - 12.5f, 0, 80, kHeight);
  SoftRenderer direct(kWidth, kHeight), grouped(kWidth, kHeight);
  Draw(direct, Ungrouped(list));
  std::vector<std::uint32_t> made;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "the frame that makes the picture" : "a frame that finds it");
    EXPECT_EQ(Draw(grouped, list), 1);
    const Difference d = Compare(direct, grouped);
    EXPECT_LE(d.largest, c.largest);
    EXPECT_LE(d.far, c.far);
    EXPECT_LE(d.pixels, c.visible);
    if (frame == 0) made = grouped.pixels();
  }
  EXPECT_TRUE(made == grouped.pixels()) << "a picture found is the one made";
}

INSTANTIATE_TEST_SUITE_P(Places, GroupPictureAtTest,
                         ::testing::Values(PlaceCase{"WholePixels", {90, 70}, false, 2, 0, 0},
                                           PlaceCase{"NearlyWhole", {90.2f, 69.9f}, false, 64, 0, 450},
                                           PlaceCase{"HalfWay", {90.5f, 69.5f}, false, 255, 300, 700},
                                           PlaceCase{"RoundingUpToTheNextPixel", {90.9f, 70.95f}, false, 64, 0, 400},
                                           PlaceCase{"PartlyOffTheSurface", {12.6f, 130.3f}, false, 255, 100, 400},
                                           PlaceCase{"UnderAMask", {90.6f, 70.3f}, true, 255, 100, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cache that keeps no more pictures (full of large ones here) still has the group drawn through
// a picture of that frame's own: the same pixels as the picture it would have kept.
TEST_F(GroupPictureTest, AGroupTheCacheDoesNotKeepLooksAsItsKeptPicture) {
  const Vector2 at{90.3f, 70.6f};
  SoftRenderer kept(kWidth, kHeight), unkept(kWidth, kHeight);
  EXPECT_EQ(Draw(kept, Scene(at)), 1);
  RenderCache::Clear();
  // Large looks until one is refused, then looks of the size drawn until one of them is.
  int looks = 0;
  for (float scale : {6.0f, 1.0f})
    for (Look other{.scale = scale}; looks < 200; ++looks) {
      other.number = std::to_string(looks);
      if (Draw(unkept, Scene(at, other)) == 0) break;
    }
  ASSERT_LT(looks, 200) << "the cache took every picture";
  EXPECT_EQ(Draw(unkept, Scene(at)), 0);
  EXPECT_TRUE(kept.pixels() == unkept.pixels());
}

TEST_F(GroupPictureTest, GroupsThatLookAlikeShareOnePictureWhereverTheyMove) {
  SoftRenderer direct(kWidth, kHeight), grouped(kWidth, kHeight);
  // Two groups of one look moving by whole pixels, in opposite directions: the first of them in
  // the first frame makes the picture, and nothing after it does.
  std::size_t made = 0;
  for (int frame = 0; frame < 8; ++frame) {
    const Vector2 a{40.0f + 2 * frame, 50}, b{150.0f - 3 * frame, 90};
    DrawList list = Scene(a);
    const DrawList second = Scene(b, {}, kGroup + 1);
    list.items.insert(list.items.end(), second.items.begin() + 2, second.items.end());
    EXPECT_EQ(Draw(grouped, list), 2) << frame;
    if (frame == 0) made = RenderCache::resampledCount();
    if (frame < 7) continue;
    EXPECT_EQ(RenderCache::resampledCount(), made) << "one picture for both, kept between frames";
    Draw(direct, Ungrouped(list));
    EXPECT_LE(Compare(direct, grouped).largest, 2);
  }
}

// A change of what a group draws is a new look: the next frames show it, never the picture of
// the look before.
struct ChangeCase {
  const char* name;
  std::function<void(Look&)> change;
};

class GroupPictureChangeTest : public GroupPictureTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(GroupPictureChangeTest, AChangedLookIsDrawnAnew) {
  Look look;
  SoftRenderer direct(kWidth, kHeight), grouped(kWidth, kHeight);
  for (int frame = 0; frame < 3; ++frame) Draw(grouped, Scene({90, 70}, look));
  GetParam().change(look);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Draw(grouped, Scene({90, 70}, look));
    Draw(direct, Ungrouped(Scene({90, 70}, look)));
    EXPECT_LE(Compare(direct, grouped).largest, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, GroupPictureChangeTest,
                         ::testing::Values(ChangeCase{"Colour", [](Look& l) { l.disc = Color(0.1f, 0.7f, 0.2f, 1); }},
                                           ChangeCase{"Text", [](Look& l) { l.number = "7"; }},
                                           ChangeCase{"Scale", [](Look& l) { l.scale = 1.1f; }},
                                           ChangeCase{"PictureRegisteredAnew",
                                                      [](Look&) { Textures::Register("group-test/stripes", Bitmap(12, 8, {250, 0, 250, 255})); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupPictureTest, APictureGoesOnceNoGroupDrawsItsLook) {
  SoftRenderer grouped(kWidth, kHeight);
  for (int frame = 0; frame < 3; ++frame) Draw(grouped, Scene({90, 70}));
  const std::size_t withPicture = RenderCache::bytes();
  DrawList without = Scene({90, 70});
  without.items.resize(2);
  for (std::uint64_t frame = 0; frame < RenderCache::kIdleFrames + 20; ++frame) Draw(grouped, without);
  EXPECT_LT(RenderCache::bytes(), withPicture);
  EXPECT_EQ(RenderCache::resampledCount(), 0u);
}

}  // namespace
}  // namespace engine
