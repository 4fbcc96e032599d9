// The frame's list holds only what can show on the screen: an item all of whose reach lies beyond
// it is left out, a retained group only as a whole, and the list left out of it draws the very
// pixels the whole one does. The toolkit's list follows items into and out of view (the check mode
// compares each list with a fresh walk).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/StaticState.h"
#include "engine/render/SoftRenderer.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/OnScreen.h"
#include "engine/ui/RetainedGroup.h"

namespace engine {
namespace {

using testing::UiTest;

constexpr float kWidth = 200, kHeight = 140;

DrawItem Quad(Rect r, Color colour, std::uint64_t group = 0) {
  DrawItem item;
  item.vertices = {{{r.xMin(), r.yMin()}, colour, {0, 1}},
                   {{r.xMax(), r.yMin()}, colour, {1, 1}},
                   {{r.xMax(), r.yMax()}, colour, {1, 0}},
                   {{r.xMin(), r.yMax()}, colour, {0, 0}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  item.group = group;
  if (group) item.groupOrigin = r.center();
  return item;
}

// A slanted band between two points, as a line's segment draws.
DrawItem Segment(Vector2 a, Vector2 b, Color colour) {
  DrawItem item;
  item.kind = DrawItemKind::Mesh;
  const Vector2 across{0, 3};
  item.vertices = {{a - across, colour, {}}, {b - across, colour, {}}, {b + across, colour, {}}, {a + across, colour, {}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

DrawItem Label(Vector2 topLeft, float degrees) {
  DrawItem item;
  item.kind = DrawItemKind::Text;
  item.runs.push_back({.text = "Go", .font = "", .pixelSize = 12, .color = Color::White(), .origin = topLeft, .width = 20, .lineHeight = 14});
  item.rotationDegrees = degrees;
  item.rotationPivot = topLeft;
  return item;
}

TEST(OnScreenTest, ItemsWhollyBeyondTheScreenAreLeftOutAndTheRestDrawTheSamePixels) {
  const Color red{0.9f, 0.2f, 0.1f, 1}, blue{0.1f, 0.3f, 0.8f, 0.6f};
  struct Case {
    const char* what;
    std::vector<DrawItem> items;
    bool shows;
  } cases[] = {
      {"inside", {Quad(Rect(20, 20, 40, 30), red)}, true},
      {"across the left edge", {Quad(Rect(-30, 20, 40.5f, 30), blue)}, true},
      {"beyond the left edge", {Quad(Rect(-60, 20, 40, 30), red)}, false},
      {"beyond the right edge", {Quad(Rect(kWidth + 5, 20, 40, 30), red)}, false},
      {"beyond the bottom edge", {Quad(Rect(20, -45, 40, 30), red)}, false},
      {"beyond the top edge", {Quad(Rect(20, kHeight + 3, 40, 30), red)}, false},
      // Within the margin an edge may still soften the screen's outermost pixels.
      {"a pixel beyond the right edge", {Quad(Rect(kWidth + 0.6f, 20, 40, 30), blue)}, true},
      {"a line crossing the screen from ends beyond it", {Segment({-50, -40}, {kWidth + 50, kHeight + 30}, red)}, true},
      {"a line beyond the screen", {Segment({-90, -40}, {-20, kHeight + 30}, red)}, false},
      {"a group across the edge, one of its items beyond", {Quad(Rect(-25, 60, 40, 40), red, 9), Quad(Rect(-60, 60, 20, 20), blue, 9)}, true},
      {"a group wholly beyond", {Quad(Rect(kWidth + 10, 60, 40, 40), red, 9), Quad(Rect(kWidth + 30, 60, 20, 20), blue, 9)}, false},
      // A text's glyphs may reach out of its line box: it shows while they may reach in.
      {"a text whose line box ends just beyond the edge", {Label({-24, 80}, 0)}, true},
      {"a turned text, whose reach is not bounded", {Label({-200, 80}, 30)}, true},
  };
  SdlRender::Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList all;
    all.items.push_back(Quad(Rect(0, 0, kWidth, kHeight), Color(0.95f, 0.95f, 0.9f, 1)));
    for (const DrawItem& item : c.items) all.items.push_back(item);
    DrawList shown;
    AppendOnScreen(all.items, kWidth, kHeight, shown);
    ASSERT_EQ(shown.items.size(), c.shows ? all.items.size() : 1u);
    SoftRenderer whole(static_cast<int>(kWidth), static_cast<int>(kHeight)), part(static_cast<int>(kWidth), static_cast<int>(kHeight));
    whole.Draw(all, Color::Black());
    part.Draw(shown, Color::Black());
    EXPECT_EQ(whole.pixels(), part.pixels());
  }
  StaticState::ResetAll();
  SdlRender::Shutdown();
}

// A line-like graphic: a square it draws `offset` away from its own rectangle (which may be of no
// size), bounded without building its mesh; it counts the builds of its items.
class Reaching : public Graphic {
public:
  Vector2 offset;
  float side = 20;
  int builds = 0;
  void OnPopulateMesh(MeshBuilder& m) override { m.AddQuad(offset, offset + Vector2{side, side}, Color::White(), {0, 1}, {1, 0}); }
  bool LocalReach(Rect& reach) override {
    reach = Rect(offset.x, offset.y, side, side);
    return true;
  }
  void AppendDrawItems(DrawList& out, const DrawContext& ctx) override {
    if (!drawcache::BuildingFresh()) ++builds;  // not the check mode's own walk
    Graphic::AppendDrawItems(out, ctx);
  }
};

class OnScreenListTest : public UiTest {
protected:
  static std::vector<std::uint64_t> Drawn() {
    DrawList list;
    UiSystem::BuildDrawList(list);
    std::vector<std::uint64_t> ids;
    for (const DrawItem& item : list.items) ids.push_back(item.objectId);
    return ids;
  }
};

// The 800 × 600 screen's centre is the canvas's origin: a box 100 wide is beyond the right edge
// from x = 453 on, a node 60 high beyond the top from y = 333 on.
TEST_F(OnScreenListTest, TheFramesListFollowsItemsIntoAndOutOfViewAndTheScreensSize) {
  GameObject* box = Box("Box", canvasObject, {0, 0}, {100, 100});
  GameObject* node = Rect("Node", {0, 200}, {60, 60})->gameObject();
  node->AddComponent<RetainedGroup>();
  GameObject* disc = Box("Disc", node, {0, 0}, {60, 60});
  GameObject* mark = Box("Mark", node, {0, -45}, {20, 20});
  Step();
  const std::vector<std::uint64_t> all{box->id(), disc->id(), mark->id()};
  EXPECT_EQ(Drawn(), all);
  RectOf(box)->SetAnchoredPosition({470, 0});
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::uint64_t>{disc->id(), mark->id()})) << "moved out of view";
  // The node's disc is out of view above, its mark still in: the group shows whole.
  RectOf(node)->SetAnchoredPosition({0, 340});
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::uint64_t>{disc->id(), mark->id()}));
  RectOf(node)->SetAnchoredPosition({0, 460});
  Step();
  EXPECT_TRUE(Drawn().empty()) << "both out of view";
  ScreenInfo::SetSize(1000, 700);  // the canvas grows with the screen: the box comes into view
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::uint64_t>{box->id()}));
  RectOf(box)->SetAnchoredPosition({0, 0});
  RectOf(node)->SetAnchoredPosition({0, 200});
  Step();
  EXPECT_EQ(Drawn(), all) << "back in view";
}

// What a graphic draws, not its rectangle, rules it out: a line's rectangle may be of no size far
// from its points, under a mask or beyond the screen.
TEST_F(OnScreenListTest, AGraphicIsLeftOutByWhereItDrawsNotByItsRectangle) {
  // A masked view over pixels 300 .. 500, 200 .. 400.
  GameObject* view = Box("View", canvasObject, {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  struct Case {
    const char* what;
    Vector2 at, offset;  // the rectangle's place in the view, and the drawn square's from it
    bool shows;
  } cases[] = {
      {"a rectangle beside the mask drawing into it", {130, 0}, {-60, -10}, true},
      {"a rectangle in the mask drawing beyond the screen", {0, 0}, {500, -10}, false},
      {"a rectangle and its drawing beside the mask", {130, 0}, {10, -10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* line = Rect("Line", view, c.at, {0, 0})->gameObject();
    line->AddComponent<Reaching>()->offset = c.offset;
    Step();
    const std::vector<std::uint64_t> drawn = Drawn();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), line->id()) != drawn.end(), c.shows);
    Destroy(line);
    Step();
  }
}

// A graphic all of whose drawing lies beyond the screen builds no items, however often it changes,
// until it can show: moved into view with the content it lies in (taken over moved, without a walk)
// or by itself. The check mode compares each list with a fresh walk.
TEST_F(OnScreenListTest, AGraphicBeyondTheScreenBuildsNoItemsUntilItCanShow) {
  GameObject* content = Rect("Content", {0, 0}, {200, 200})->gameObject();
  for (int i = 0; i < 9; ++i) Box("Item", content, {-80.0f + 20 * i, 0}, {10, 10});  // a subtree kept between builds
  GameObject* line = Rect("Line", content, {0, 0}, {0, 0})->gameObject();
  auto* reaching = line->AddComponent<Reaching>();
  reaching->offset = {500, 0};  // from x = 900: beyond the 800 wide screen
  Step();
  Drawn();
  for (int frame = 0; frame < 3; ++frame) {
    reaching->SetVerticesDirty();
    Step();
    const std::vector<std::uint64_t> drawn = Drawn();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), line->id()), drawn.end());
  }
  EXPECT_EQ(reaching->builds, 0);
  // The content slides left: its items are moved, and the line's square comes into view.
  RectOf(content)->SetAnchoredPosition({-150, 0});
  Step();
  std::vector<std::uint64_t> drawn = Drawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), line->id()), drawn.end()) << "slid into view";
  EXPECT_EQ(reaching->builds, 1);
  RectOf(content)->SetAnchoredPosition({0, 0});
  Step();
  drawn = Drawn();
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), line->id()), drawn.end()) << "slid out again";
  reaching->offset = {0, 0};
  reaching->SetVerticesDirty();
  Step();
  drawn = Drawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), line->id()), drawn.end()) << "drawn where it shows";
}

}  // namespace
}  // namespace engine
