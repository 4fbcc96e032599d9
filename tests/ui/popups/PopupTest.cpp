/*
 * Opens and closes popups on a bare canvas and follows their scale, input blocking and lifetime
 * over time, along with the workspace object they may move back on closing. Open builds a popup
 * and Content a tagged workspace; SetContentReturn links the two by naming the place, and
 * optionally the scale, to return to. The last test stands apart and covers a collapsible panel's
 * height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/WidgetKit.h"
#include "ui/popups/DropDown.h"
#include "ui/popups/Popup.h"

namespace {

class PopupTest : public uitest::WidgetTest {
protected:
  Popup* Open(bool animate = true) {
    auto* root = Box("Popup", canvasObject, {0, 0}, {300, 200});
    // Held inactive until animate is set, because the popup would otherwise wake with the default
    // value.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* p = root->gameObject()->AddComponent<Popup>();
    p->animate = animate;
    root->gameObject()->SetActive(true);
    return p;
  }
  engine::GameObject* Content() {
    auto* c = Rect("Workspace", canvasObject, {0, 0}, {100, 100})->gameObject();
    c->SetTag("Content");
    return c;
  }
};

}  // namespace

TEST_F(PopupTest, OpensFromNothingBeforeItIsFirstDrawnAndBlocksInputMeanwhile) {
  // The hook captures this list and p by reference, so both are declared before it and outlive it.
  std::vector<float> drawnScales;
  Popup* p = nullptr;
  auto hook = engine::FrameLoop::AddHook(engine::FramePhase::Draw, [&] {
    if (p) drawnScales.push_back(p->transform().localScale().x);
  });
  p = Open();
  Step();
  ASSERT_FALSE(drawnScales.empty());
  // The very first drawn frame must already have scale 0; a popup shown once at full size before
  // its animation started would flash.
  EXPECT_FLOAT_EQ(drawnScales.front(), 0);
  auto* group = p->gameObject()->GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
  Seconds(0.25);
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->interactable());
}

TEST_F(PopupTest, ClosingLeavesTheWorkspaceWhereItIsUnlessTheOpenerMovedIt) {
  auto* content = Content();
  content->transform().SetLocalPosition({50, 0, 0});
  Popup* p = Open();
  Seconds(0.25);
  auto handle = p->gameObject()->ref();
  p->DestroyThis();
  p->DestroyThis();  // a second close while closing does nothing
  Seconds(0.3);
  EXPECT_FALSE(handle);
  // No return place was given for this popup, so closing must leave the content at x 50.
  EXPECT_TRUE(content->transform().localPosition() == engine::Vector3(50, 0, 0));

  Popup* q = Open();
  q->SetContentReturn(*content, {0, 0, 0});
  Seconds(0.25);
  q->DestroyThis();
  // At 0.1 s into the closing x lies strictly between 50 and 0, which proves a glide and not a
  // jump.
  Seconds(0.1);
  float mid = content->transform().localPosition().x;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 50);
  Seconds(0.2);
  EXPECT_TRUE(content->transform().localPosition() == engine::Vector3(0, 0, 0));
}

// An opener that zoomed the workspace out as well gets both back: its place and its size glide
// home together.
TEST_F(PopupTest, ClosingGivesAZoomedWorkspaceItsPlaceAndSizeBack) {
  auto* content = Content();
  Popup* p = Open();
  // The return values are given before the workspace is moved and shrunk, the order an opener
  // would use. They are passed explicitly, so the later changes do not alter them.
  p->SetContentReturn(*content, {0, 0, 0}, engine::Vector3{1, 1, 1});
  content->transform().SetLocalPosition({80, -40, 0});
  content->transform().SetLocalScale({0.6f, 0.6f, 1});
  Seconds(0.25);
  p->DestroyThis();
  Seconds(0.1);
  EXPECT_GT(content->transform().localScale().x, 0.6f);
  EXPECT_LT(content->transform().localScale().x, 1);
  EXPECT_GT(content->transform().localPosition().x, 0);
  Seconds(0.2);
  EXPECT_TRUE(content->transform().localPosition() == engine::Vector3(0, 0, 0));
  EXPECT_TRUE(content->transform().localScale() == engine::Vector3(1, 1, 1));
}

TEST_F(PopupTest, WithoutAnimationOpensAtFullSizeAndClosesInTheSameFrame) {
  auto* content = Content();
  Popup* p = Open(false);
  p->SetContentReturn(*content, {10, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 1);
  auto handle = p->gameObject()->ref();
  p->DestroyThis();
  Step();
  EXPECT_FALSE(handle);
  // Without animation the return place is not applied: the content stays at x 0 although x 10 was
  // given.
  EXPECT_TRUE(content->transform().localPosition() == engine::Vector3(0, 0, 0));
}

TEST_F(PopupTest, CollapsiblePanelTweensItsPreferredHeight) {
  auto* panel = Rect("Panel", canvasObject, {0, 0}, {100, 100});
  auto* element = panel->gameObject()->AddComponent<engine::LayoutElement>();
  // The height set here is the one the panel must find again: it goes from 120 to 0 and back to
  // 120.
  element->SetPreferredHeight(120);
  auto* d = panel->gameObject()->AddComponent<DropDown>();
  Step();
  d->Toggle();
  // The flag flips at once, while the height takes up to a quarter second to follow.
  EXPECT_FALSE(d->visible);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(element->preferredHeight(), 0);
  d->Toggle();
  Seconds(0.25);
  EXPECT_FLOAT_EQ(element->preferredHeight(), 120);
}
