/*
 * Covers three ways of moving between views: a pager dragged by the pointer, a scroll view that
 * snaps to a child, and a stack that slides views in and out. The pager tests send pointer steps,
 * then compare the announced pages with the offset once the slide has settled. The snap tests move
 * the content directly and see where it is brought back to. The stack test relies on order, since
 * each push or pop starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WidgetKit.h"
#include "ui/views/FlowLayout.h"
#include "ui/views/Pages.h"
#include "ui/views/ScrollSnap.h"

namespace {

class ViewsTest : public uitest::WidgetTest {
protected:
  // Three 600-wide pages in a 600 x 400 viewport centred on the canvas.
  Pages* Pager() {
    auto* view = Box("Pager", canvasObject, {0, 0}, {600, 400});
    // Kept inactive until the pages and the dot container are assigned, so the pager wakes with
    // its full set.
    view->gameObject()->SetActive(false);
    auto* pager = view->gameObject()->AddComponent<Pages>();
    for (int i = 0; i < 3; ++i) pager->pages.emplace_back(Box("Page", view->gameObject(), {0, 0}, {600, 400}));
    pager->indicatorContainer = Box("Dots", view->gameObject(), {0, -180}, {200, 20});
    view->gameObject()->SetActive(true);
    // Subscribed after activation, so pagesShown leaves out anything announced while the pager
    // woke. Tests clear it before each gesture.
    pageSub = pager->onPageChanged.Subscribe([this](int p) { pagesShown.push_back(p); });
    Step();
    return pager;
  }
  std::vector<int> pagesShown;
  engine::Subscription pageSub;
};

}  // namespace

TEST_F(ViewsTest, PagerReturnsOnASlowReleaseAndFlipsOnAFlick) {
  Pages* p = Pager();
  EXPECT_EQ(p->dots().size(), 3u);
  MouseDown({600, 300});
  // The last step lands on x 340, which is 260 pixels from the press.
  for (int x = 580; x >= 340; x -= 20) MouseMove({static_cast<float>(x), 300});
  EXPECT_NEAR(p->offset(), 260, 0.01f);  // 43 %: the pages follow the finger from where it pressed
  // These idle frames let the speed die away, so only the distance decides.
  Step(4);  // the finger rests
  MouseUp({360, 300});
  EXPECT_EQ(pagesShown, std::vector<int>{0});
  Seconds(0.6);
  EXPECT_NEAR(p->offset(), 0, 0.01f);

  // Past half the page from where the finger pressed, though its first step jumped the drag
  // threshold: after a rest it pages all the same.
  pagesShown.clear();
  MouseDown({600, 300});
  // Ends at x 290, 310 of 600 pixels from the press and so past half. Counted from the first step
  // at 560 it would be only 270, and the page would return.
  for (int x = 560; x >= 290; x -= 30) MouseMove({static_cast<float>(x), 300});
  Step(4);
  MouseUp({290, 300});
  EXPECT_EQ(pagesShown, std::vector<int>{1});
  Seconds(0.6);
  p->SelectPage(0, false);

  pagesShown.clear();
  MouseDown({600, 300});
  for (int x = 580; x >= 400; x -= 60) MouseMove({static_cast<float>(x), 300});
  // Sent straight to the input, then stepped once. The distance is 260 of 600, as in the slow drag
  // above, so it is the speed alone that turns the page.
  engine::UiInput::MouseButton(0, false, {340, 300});  // released while still moving fast leftwards
  Step();
  EXPECT_EQ(pagesShown, std::vector<int>{1});
  Seconds(0.6);
  EXPECT_NEAR(p->offset(), 600, 0.01f);
  // A page sits at its index times 600 minus the offset, so page 1 is centred at offset 600.
  EXPECT_NEAR(p->pages[1]->localPosition().x, 0, 0.01f);
}

TEST_F(ViewsTest, PagerFlipsOnAFlickThatLetsGoInPlaceAndGoesToATappedDot) {
  Pages* p = Pager();
  // A mouse lets go where it last moved: the last step's speed counts, unless the finger rested.
  MouseDown({600, 300});
  // The finger travels 160 of 600 pixels, far below half, so page 1 can only come from the speed.
  for (int x = 560; x >= 440; x -= 40) MouseMove({static_cast<float>(x), 300});
  MouseUp({440, 300});
  EXPECT_EQ(pagesShown, std::vector<int>{1});
  Seconds(0.6);
  EXPECT_NEAR(p->offset(), 600, 0.01f);

  pagesShown.clear();
  // The dot's world position is used directly as the screen point to tap.
  const engine::Vector3 dot = p->dots()[2]->transform().position();
  MouseDown({dot.x, dot.y});
  MouseUp({dot.x, dot.y});
  EXPECT_EQ(pagesShown, std::vector<int>{2});
  Seconds(0.6);
  EXPECT_NEAR(p->offset(), 1200, 0.01f);
}

// A finger slows down as it lifts: the flick is read over its last moments, not its last step.
// Each row moves the finger leftwards by these steps, one a frame, and lets go where it stopped.
TEST_F(ViewsTest, PagerReadsAFlickOverTheFingersLastMoments) {
  struct Case {
    const char* name;
    std::vector<float> steps;  // pixels a frame
    int rest;                  // frames the finger stays before it lets go
    int page;
  };
  // No row reaches half a page: with the first 20 pixels the distances run from 80 for the slow
  // drag to 193 for the longest fling. Page 1 can therefore come only from the measured speed.
  const Case cases[] = {
      {"a fling that slows as it lifts", {70, 50, 30, 15, 6, 2}, 0, 1},
      {"a fling whose last step is still", {70, 50, 30, 15, 6, 0}, 0, 1},
      {"a slow drag", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, 0},
      {"a fast start, then a slow crawl", {80, 60, 2, 2, 2, 2, 2, 2, 2, 2}, 0, 0},
      {"a fling, then a rest", {70, 50, 30, 15, 6, 2}, 4, 0},
  };
  Pages* p = Pager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Returns to page 0 without a slide. SelectPage announces its page as well, so the list is
    // cleared after this call and not before.
    p->SelectPage(0, false);
    Step();
    pagesShown.clear();
    engine::Vector2 at{560, 300};
    MouseDown(at);
    at.x -= 20;  // past the drag threshold
    MouseMove(at);
    for (float d : c.steps) {
      at.x -= d;
      MouseMove(at);
    }
    // The rest of four frames comes after the very steps that page forward in the first row, so it
    // alone must cancel the flick.
    Step(c.rest);
    MouseUp(at);
    EXPECT_EQ(pagesShown, std::vector<int>{c.page});
    Seconds(0.6);
  }
}

TEST_F(ViewsTest, PagerSelectPageAtOnceAndFlickOnTheLastPageStays) {
  Pages* p = Pager();
  p->SelectPage(2, false);
  EXPECT_EQ(pagesShown, std::vector<int>{2});
  EXPECT_NEAR(p->pages[2]->localPosition().x, 0, 0.01f);
  // Page 0 lies two page widths to the left: 0 - 1200.
  EXPECT_NEAR(p->pages[0]->localPosition().x, -1200, 0.01f);
  pagesShown.clear();
  MouseDown({600, 300});
  for (int x = 560; x >= 360; x -= 50) MouseMove({static_cast<float>(x), 300});
  EXPECT_NEAR(p->pages[2]->localPosition().x, 0, 0.01f);  // placing limits the position
  engine::UiInput::MouseButton(0, false, {300, 300});
  Step();
  // The release is still announced although the page does not change.
  EXPECT_EQ(pagesShown, std::vector<int>{2});
  Seconds(0.6);
  EXPECT_NEAR(p->offset(), 1200, 0.01f);
}

TEST_F(ViewsTest, ScrollSnapKeepsATargetSetByCodeUntilTheNextDrag) {
  auto* view = Box("View", canvasObject, {0, 0}, {200, 100});
  view->gameObject()->SetActive(false);
  auto* content = Rect("Content", view->gameObject(), {0, 0}, {1000, 100});
  // Items stand 200 apart, so showing child i means a content x of -200 * i: -600 for child 3.
  for (int i = 0; i < 5; ++i) Rect("Item", content->gameObject(), {200.0f * static_cast<float>(i), 0}, {200, 100});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  // Unrestricted movement keeps the scroll view from pulling the content back itself, so its
  // position is the snap's work alone.
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
  view->gameObject()->SetActive(true);
  Step();
  snap->SetTarget(3);
  EXPECT_NEAR(content->localPosition().x, -600, 0.01f);
  content->SetLocalPosition({-210, 0, 0});  // nearest to child 1
  Seconds(1);
  // Moving the content outside a drag does not choose a new target, even with child 1 nearest; the
  // content goes back to -600.
  EXPECT_EQ(snap->target(), 3);
  EXPECT_NEAR(content->localPosition().x, -600, 0.01f);

  int changed = -1;
  auto sub = snap->onIndexChanged.Subscribe([&](int i) { changed = i; });
  // The drag handlers are called directly with an empty event, so the content can be placed
  // exactly between begin and end.
  engine::PointerEventData e;
  snap->OnBeginDrag(e);
  content->SetLocalPosition({-210, 0, 0});
  snap->OnEndDrag(e);
  Seconds(1);
  // On release the nearest child wins: -210 is 10 away from child 1 at -200, which becomes the new
  // target.
  EXPECT_EQ(changed, 1);
  EXPECT_NEAR(content->localPosition().x, -200, 0.01f);
}

TEST_F(ViewsTest, ViewStackSlidesAndFinishesASlideBeforeTheNext) {
  auto* stack = Rect("Stack", canvasObject, {0, 0}, {400, 300});
  stack->gameObject()->SetActive(false);
  std::vector<engine::RectTransform*> views;
  for (int i = 0; i < 4; ++i) {
    auto* v = Rect("View", stack->gameObject(), {0, 0}, {400, 300});
    v->gameObject()->AddComponent<engine::CanvasGroup>();
    // Only the first view starts active; the stack has to switch the others on as they are pushed.
    if (i > 0) v->gameObject()->SetActive(false);
    views.push_back(v);
  }
  auto* flow = stack->gameObject()->AddComponent<FlowLayout>();
  flow->main = views[0];
  stack->gameObject()->SetActive(true);
  Step();
  // With only the main view on the stack, both calls must leave it there.
  flow->Pop();
  flow->PopAll();
  EXPECT_EQ(flow->count(), 1);

  flow->Push(views[1]);
  // Three frames leave the first slide unfinished when the next push comes.
  Step(3);
  flow->Push(views[2]);  // the first slide ends at once: view 0 off, view 1 in place
  EXPECT_FALSE(views[0]->gameObject()->activeSelf());
  EXPECT_NEAR(views[1]->localPosition().x, 0, 0.01f);
  Seconds(0.6);
  flow->Push(views[3]);
  Seconds(0.6);
  EXPECT_NEAR(views[3]->localPosition().x, 0, 0.01f);
  EXPECT_FALSE(views[2]->gameObject()->activeSelf());
  EXPECT_FALSE(views[3]->gameObject()->GetComponent<engine::CanvasGroup>() == nullptr);
  EXPECT_TRUE(views[3]->gameObject()->GetComponent<engine::CanvasGroup>()->interactable());

  flow->PopAll();  // straight from the fourth view to the first
  EXPECT_TRUE(views[0]->gameObject()->activeSelf());
  // The first view comes back from one width to the left, -400, and has not moved yet at this
  // point.
  EXPECT_NEAR(views[0]->localPosition().x, -400, 0.01f);
  Seconds(0.6);
  EXPECT_EQ(flow->count(), 1);
  EXPECT_NEAR(views[0]->localPosition().x, 0, 0.01f);
  EXPECT_FALSE(views[3]->gameObject()->activeSelf());
  // The views in between must stay off: a pop of everything goes past them without showing them.
  EXPECT_FALSE(views[1]->gameObject()->activeSelf());
  EXPECT_TRUE(views[0]->gameObject()->GetComponent<engine::CanvasGroup>()->interactable());
}

TEST_F(ViewsTest, ScrollSnapKeepsTheShownChildWhenTheLayoutMovesIt) {
  auto* view = Box("View", canvasObject, {0, 0}, {200, 100});
  view->gameObject()->SetActive(false);
  auto* content = Rect("Content", view->gameObject(), {0, 0}, {1000, 100});
  auto* group = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  for (int i = 0; i < 5; ++i) Rect("Item", content->gameObject(), {0, 0}, {200, 100});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
  view->gameObject()->SetActive(true);
  Step(2);
  auto* shown = content->gameObject()->child(2);
  snap->SetTarget(2);
  Step();
  // Showing a child means the content sits at minus that child's local x, wherever the layout
  // group has put it.
  EXPECT_NEAR(content->localPosition().x, -shown->transform().localPosition().x, 0.01f);
  // World position is compared because the child's local x and the content's x both change; only
  // their sum must stay the same on screen.
  float before = shown->transform().position().x;
  group->SetSpacing(40);  // the group moves the items apart
  Step(2);
  EXPECT_NEAR(shown->transform().position().x, before, 0.5f);
}
