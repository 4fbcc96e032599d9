/*
 * Checks how a rectangle's size and position follow from its anchors, pivot, offsets and parent,
 * and how changes travel down the tree. The first tests write one property and read back the
 * derived values, or map screen points into turned and scaled rectangles. The later ones attach a
 * listener that counts size changes and can resize again from inside the callback, which exercises
 * nested notifications. The expected numbers rest on an 800 × 600 screen whose centre, (400, 300),
 * is the canvas's origin.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

using testing::UiTest;

class RectTransformTest : public UiTest {};

// Counts before it runs the handler, so nested notifications are counted too. The test for an
// empty handler is needed because calling an empty std::function throws.
struct Listener : Component, IRectTransformListener {
  int calls = 0;
  std::function<void()> onChange;
  void OnRectTransformDimensionsChange() override {
    ++calls;
    if (onChange) onChange();
  }
};

TEST_F(RectTransformTest, DerivedValuesFollowEveryWrite) {
  // Parent 400 × 200 with pivot (0, 0): P.min = (0, 0).
  RectTransform* parent = Rect("P", {0, 0}, {400, 200});
  // With the pivot in its corner, the parent's local origin is its bottom-left. The child's middle
  // anchors then lie at (200, 100), and adding the anchored position (10, 20) gives the local
  // position (210, 120).
  parent->SetPivot({0, 0});
  RectTransform* r = Rect("R", parent->gameObject(), {10, 20}, {20, 50});
  // The rectangle's type is fully qualified because plain Rect names the fixture's helper method
  // here.
  struct Case {
    const char* what;
    std::function<void()> write;
    ::engine::Rect rect;
    Vector2 local;
  };
  // The cases build on each other, so their order matters. Stretching x adds the parent's 400 to
  // the size delta of 20, giving 420. With the pivot then at the left edge, offsetMin moves that
  // edge from 10 to 5 while the right edge stays at 430, giving 425.
  const Case cases[] = {
      {"equal anchors: size = size delta", [] {}, {-10, -25, 20, 50}, {210, 120}},
      {"stretch x", [&] { r->SetAnchors({0, 0.5f}, {1, 0.5f}); }, {-210, -25, 420, 50}, {210, 120}},
      {"pivot moves the rectangle", [&] { r->SetPivot({0, 1}); }, {0, -50, 420, 50}, {10, 120}},
      {"offsetMin", [&] { r->SetOffsetMin({5, -30}); }, {0, -50, 425, 50}, {5, 120}},
      {"size with anchors", [&] { r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100); }, {0, -50, 100, 50}, {5, 120}},
      {"local position", [&] { r->SetLocalPosition({100, 100, 3}); }, {0, -50, 100, 50}, {100, 100}},
  };
  r->SetSizeDelta({20, 50});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    EXPECT_EQ(r->rect(), c.rect);
    EXPECT_EQ(Vector2(r->localPosition()), c.local);
  }
  EXPECT_FLOAT_EQ(r->localPosition().z, 3);
  // Both values are worked back from the local position. The anchors' y is 100, so the anchored y
  // is 0; the right edge is at 100 + 100 = 200, which is 200 short of the right anchor at 400.
  EXPECT_EQ(r->anchoredPosition(), (Vector2{100, 0}));
  EXPECT_EQ(r->offsetMax(), (Vector2{-200, 0}));
}

TEST_F(RectTransformTest, WorldCornersAndScreenHitsFollowRotationAndScale) {
  RectTransform* r = Rect("R", {0, 0}, {100, 50});
  r->SetLocalEulerZ(90);
  r->SetLocalScale({2, 1, 1});
  auto c = r->GetWorldCorners();
  // Bottom-left (−50, −25) scaled to (−100, −25), turned 90° to (25, −100), plus the centre (400, 300).
  EXPECT_NEAR(c[0].x, 425, 1e-3);
  EXPECT_NEAR(c[0].y, 200, 1e-3);
  // Scaled and turned, the rectangle covers x 375 to 425 and y 200 to 400. This point would miss
  // the unturned one, and the next would hit it.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {400, 390}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {440, 300}, nullptr));
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {400, 350}, nullptr);
  ASSERT_TRUE(local);
  // The point is 50 pixels above the centre. The quarter turn maps up to local x, and the scale of
  // 2 halves the distance to 25.
  EXPECT_NEAR(local->x, 25, 1e-3);
  EXPECT_NEAR(local->y, 0, 1e-3);
}

// Half-open edges let two adjoining rectangles share a border without both claiming a point on it.
TEST_F(RectTransformTest, EdgesLeftAndBottomInsideRightAndTopOutside) {
  RectTransform* r = Rect("R", {0, 0}, {100, 100});  // pixels 350..450, 250..350
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {350, 250}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {450, 300}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {400, 350}, nullptr));
}

TEST_F(RectTransformTest, ScreenPointParallelToThePlaneMisses) {
  RectTransform* r = Rect("R", {0, 0}, {100, 100});
  // Turned a quarter about y, the plane is seen edge-on, so the line through the screen point
  // never crosses it.
  r->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {400, 300}, nullptr));
}

TEST_F(RectTransformTest, SizeChangedFiresOnlyOnARealChangeAndReachesStretchedChildren) {
  RectTransform* parent = Rect("P", {0, 0}, {100, 100});
  RectTransform* child = Rect("C", parent->gameObject(), {0, 0}, {0, 0});
  child->SetAnchors({0, 0}, {1, 1});
  auto* pl = parent->gameObject()->AddComponent<Listener>();
  auto* cl = child->gameObject()->AddComponent<Listener>();
  // Writing the size it already has, or just moving it, must not notify anyone.
  parent->SetSizeDelta({100, 100});
  parent->SetAnchoredPosition({30, 0});
  EXPECT_EQ(pl->calls, 0);
  parent->SetSizeDelta({120, 100});
  EXPECT_EQ(pl->calls, 1);
  EXPECT_EQ(cl->calls, 1);
  // A handler may resize again; it settles.
  pl->onChange = [&] { parent->SetSizeDelta({200, 100}); };
  // The handler answers 150 with 200. Its own write notifies again, but the second 200 changes
  // nothing, and that ends the nesting.
  parent->SetSizeDelta({150, 100});
  EXPECT_EQ(parent->rect().width, 200);
  EXPECT_EQ(child->rect().width, 200);
}

// The hub's pages are trees far deeper than handlers ever nest: the size reaches the deepest leaf,
// and only a handler that keeps resizing is stopped.
TEST_F(RectTransformTest, SizeChangeReachesADeepTreeAndStopsAHandlerThatNeverSettles) {
  RectTransform* root = Rect("Root", {0, 0}, {100, 100});
  RectTransform* leaf = root;
  // Each level has no size of its own and stretches to its parent, so the leaf is exactly as wide
  // as the root.
  for (int i = 0; i < 40; ++i) {
    leaf = Rect("Level" + std::to_string(i), leaf->gameObject(), {0, 0}, {0, 0});
    leaf->SetAnchors({0, 0}, {1, 1});
  }
  auto* deep = leaf->gameObject()->AddComponent<Listener>();
  root->SetSizeDelta({140, 100});
  // One call for one change, however many levels it passed through.
  EXPECT_EQ(deep->calls, 1);
  EXPECT_EQ(leaf->rect().width, 140);

  ::engine::LogCapture log;
  auto* restless = root->gameObject()->AddComponent<Listener>();
  // Each call asks for one unit more than the last, so no write ever repeats a size and only the
  // nesting limit can end it.
  restless->onChange = [&] { root->SetSizeDelta({root->sizeDelta().x + 1, 100}); };
  root->SetSizeDelta({160, 100});
  EXPECT_TRUE(log.Contains("RectTransform: size change handlers nest too deep on Root"));
}

TEST_F(RectTransformTest, OverlayCanvasFillsTheScreenAtItsScale) {
  RectTransform* c = RectOf(canvasObject);
  EXPECT_EQ(c->rect().size(), (Vector2{800, 600}));
  canvas->SetScaleFactor(2);
  EXPECT_EQ(c->rect().size(), (Vector2{400, 300}));
  RectTransform* r = Rect("R", {10, 0}, {10, 10});
  // The offset of 10 canvas units becomes 20 pixels at scale 2, added to the centre at 400.
  EXPECT_EQ(Vector2(r->position()), (Vector2{420, 300}));
  canvas->SetScaleFactor(0);  // not positive: read as 1
  EXPECT_EQ(c->rect().size(), (Vector2{800, 600}));
}

}  // namespace
}  // namespace engine
