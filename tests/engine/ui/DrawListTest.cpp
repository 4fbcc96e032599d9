/*
 * Checks how a tree of UI objects becomes a flat list of draw items, and how scaling and aspect
 * components set sizes. The drawing tests build a small scene, change it through setters, take a
 * list and compare order, vertices, clips and text runs in screen pixels with y pointing up. The
 * scaler test reads its result after a frame step, while the aspect test reads sizes straight
 * after each setter.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTest;

class DrawListTest : public UiTest {
protected:
  // Builds into an empty list on each call, so a test that changes the scene must call it again to
  // see the change.
  DrawList Draw() {
    DrawList list;
    UiSystem::BuildDrawList(list);
    return list;
  }
  static std::uint64_t Id(GameObject* o) { return o->id(); }
};

TEST_F(DrawListTest, DepthFirstOrderLaterSiblingsOnTopNestedCanvasBySortOrder) {
  GameObject* a = Box("A", canvasObject, {0, 0}, {100, 100});
  GameObject* a1 = Box("A1", a, {0, 0}, {50, 50});
  GameObject* popup = Box("Popup", a, {0, 0}, {10, 10});
  auto* c = popup->AddComponent<Canvas>();
  // A nested canvas keeps its place in the tree unless it overrides sorting. With the override,
  // order 10 lifts the popup past B, although B is a later sibling of its parent.
  c->SetOverrideSorting(true);
  c->SetSortingOrder(10);
  GameObject* b = Box("B", canvasObject, {0, 0}, {100, 100});
  DrawList list = Draw();
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_EQ(list.items[0].objectId, Id(a));
  EXPECT_EQ(list.items[1].objectId, Id(a1));
  EXPECT_EQ(list.items[2].objectId, Id(b));
  EXPECT_EQ(list.items[3].objectId, Id(popup));
}

TEST_F(DrawListTest, ColoursMultiplyAndGeometryIsInScreenPixels) {
  GameObject* group = Rect("Group", {0, 0}, {200, 200})->gameObject();
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* image = Box("I", group, {50, 0}, {100, 40})->GetComponent<Image>();
  image->SetColor({1, 0, 0, 1});
  image->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0, true, true);
  DrawList list = Draw();
  // The group has no graphic of its own, so it adds no item and only passes its alpha down.
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawItemKind::Quad);
  ASSERT_EQ(item.vertices.size(), 4u);
  EXPECT_EQ(item.vertices[0].position, (Vector2{400, 280}));  // bottom-left: centre + (50 − 50, −20)
  EXPECT_EQ(item.vertices[2].position, (Vector2{500, 320}));
  // Red 1 × 0.5 from the fade tint, alpha 1 × 1 × 0.5 from the group.
  EXPECT_EQ(item.vertices[0].color, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(item.indices.size(), 6u);
  // Negative scale mirrors the geometry about the pivot.
  image->rectTransform()->SetLocalScale({-1, 1, 1});
  list = Draw();
  // Vertex 0 remains the local bottom-left corner: 50 left of the pivot at x = 450 becomes 50
  // right of it, 500. Read through the list again, because the reference taken above points into
  // the replaced items.
  EXPECT_EQ(list.items[0].vertices[0].position, (Vector2{500, 280}));
}

TEST_F(DrawListTest, MasksClipTheirSubtreeAndNestedMasksIntersect) {
  GameObject* outer = Rect("Outer", {0, 0}, {200, 200})->gameObject();  // 300..500 × 200..400
  outer->AddComponent<RectMask>();
  GameObject* inner = Rect("Inner", outer, {100, 0}, {200, 100})->gameObject();  // 400..600 × 250..350
  inner->AddComponent<RectMask>();
  Box("Pic", inner, {0, 0}, {50, 50});
  DrawList list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  ASSERT_TRUE(list.items[0].clipped);
  // x runs from max(300, 400) to min(500, 600) and y from max(200, 250) to min(400, 350). The clip
  // is the overlap of the masks, not the bounds of the picture.
  EXPECT_EQ(list.items[0].clip, (::engine::Rect{400, 250, 100, 100}));
}

TEST_F(DrawListTest, TextRunsCarryFontSizeColourAndPlacement) {
  canvas->SetScaleFactor(2);  // canvas 400 × 300
  auto* t = Rect("T", {0, 0}, {100, 50})->gameObject()->AddComponent<Text>();
  t->SetFontSize(10);
  t->SetText("ab <color=#00FF00>cd</color>");
  t->SetColor({1, 1, 1, 0.5f});
  DrawList list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawItemKind::Text);
  ASSERT_EQ(item.runs.size(), 2u);
  EXPECT_EQ(item.runs[0].text, "ab ");
  // Font size 10 times the canvas scale 2.
  EXPECT_FLOAT_EQ(item.runs[0].pixelSize, 20);
  // Top-left of the rectangle: centre (400, 300) + 2 × (−50, 25).
  EXPECT_EQ(item.runs[0].origin, (Vector2{300, 350}));
  // The first run's three characters, trailing space included, advance 30 pixels.
  EXPECT_EQ(item.runs[1].origin, (Vector2{330, 350}));
  // The tag supplies the green; the half alpha still comes from the component's colour.
  EXPECT_EQ(item.runs[1].color, (Color{0, 1, 0, 0.5f}));
}

class CanvasScalerTest : public UiTest {};

TEST_F(CanvasScalerTest, MatchesWidthOrHeightLogarithmically) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  struct Case { CanvasScaler::ScreenMatchMode mode; float match; float scale; };
  // Width ratio 2340 / 1920 = 1.21875, height ratio 1080 / 1080 = 1. Match 0 takes the width, 1
  // the height, and 0.5 their geometric mean, about 1.104, rather than the average 1.109. Expand
  // takes the smaller ratio, Shrink the larger.
  const Case cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.21875f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.21875f)},
      {CanvasScaler::ScreenMatchMode::Expand, 0, 1},
      {CanvasScaler::ScreenMatchMode::Shrink, 0, 1.21875f},
  };
  ScreenInfo::SetSize(2340, 1080);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
  }
  // Relies on the last case leaving the scale at 1.21875: 1080 / 1.21875 ≈ 886.15 canvas units.
  EXPECT_NEAR(RectOf(canvasObject)->rect().height, 886.15f, 0.01f);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  // A scale that is not a number must end up as 1 on the canvas.
  scaler->scaleFactor = std::nanf("");
  Step();
  EXPECT_EQ(canvas->scaleFactor(), 1);
}

class AspectRatioFitterTest : public UiTest {};

TEST_F(AspectRatioFitterTest, FitsOrEnvelopesTheParent) {
  RectTransform* parent = Rect("P", {0, 0}, {400, 200});
  RectTransform* child = Rect("C", parent->gameObject(), {0, 0}, {10, 10});
  auto* fitter = child->gameObject()->AddComponent<AspectRatioFitter>();
  fitter->SetAspectRatio(1);
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
  EXPECT_EQ(child->rect().size(), (Vector2{200, 200}));
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
  EXPECT_EQ(child->rect().size(), (Vector2{400, 400}));
  parent->SetSizeDelta({100, 300});
  // Resizing the parent alone refits the child: a square covering 100 × 300 needs side 300.
  EXPECT_EQ(child->rect().size(), (Vector2{300, 300}));
}

}  // namespace
}  // namespace engine
