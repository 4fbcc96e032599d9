/*
 * Tests the smaller controls and helpers on a canvas: the clock's columns, axis bars, toggle
 * companions, a scroll shadow and a bar sized from its parent. Each test builds just the objects
 * its component needs, changes one input such as a value, a toggle state or a scroll position, and
 * reads the resulting anchors, colours or sizes. Where start-up matters, the root stays inactive
 * until the fields are filled in.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/WidgetKit.h"
#include "ui/flow/FlowControls.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/popups/ToggleHelpers.h"
#include "ui/views/ScrollEdgeFade.h"

using FlowSmallControlsTest = uitest::WidgetTest;

TEST_F(FlowSmallControlsTest, ClockFillsTwoDigitRowsAndSnaps) {
  auto* root = Rect("Clock", canvasObject, {0, 0}, {200, 80});
  root->gameObject()->SetActive(false);
  auto column = [&](const char* name, float x) {
    auto* view = Box(name, root->gameObject(), {x, 0}, {80, 80});
    // The content starts with no size and no rows; the clock has to supply both.
    auto* content = Rect("Content", view->gameObject(), {0, 0}, {0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
    snap->snapHorizontal = false;
    snap->snapVertical = true;
    return snap;
  };
  auto* clock = root->gameObject()->AddComponent<FlowClock>();
  clock->hoursScroll = column("Hours", -50);
  clock->minutesScroll = column("Minutes", 50);
  clock->colon = [](engine::GameObject* parent) {
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>("Digit", parent);
    o->AddComponent<engine::Text>();
    return o;
  };
  // Set while the clock is still inactive, so the colour must be kept and given to the rows; the
  // last hour is checked for it below.
  clock->SetColor({0, 0, 1, 1});
  root->gameObject()->SetActive(true);
  Step();
  auto* hours = clock->hoursScroll->scrollRect()->content.Get();
  ASSERT_EQ(hours->gameObject()->childCount(), 24);
  EXPECT_EQ(hours->gameObject()->child(5)->GetComponent<engine::Text>()->text(), "05");
  // Rows are 80 high and centred as a block, so the first of 24 sits at (24 / 2 - 0.5) * 80 = 920,
  // and the content is 24 * 80 = 1920 high.
  EXPECT_FLOAT_EQ(hours->gameObject()->child(0)->transform().localPosition().y, 11.5f * 80);
  EXPECT_FLOAT_EQ(hours->sizeDelta().y, 1920);
  EXPECT_EQ(clock->minutesScroll->scrollRect()->content->gameObject()->childCount(), 60);
  EXPECT_TRUE(hours->gameObject()->child(23)->GetComponent<engine::Text>()->color() == engine::Color(0, 0, 1, 1));
  clock->hoursScroll->SetTarget(7);
  // Row 7 lies (11.5 - 7) * 80 = 360 above the content's centre, so the content moves down by 360
  // to bring it to the middle.
  EXPECT_FLOAT_EQ(hours->localPosition().y, -(11.5f - 7) * 80);
}

TEST_F(FlowSmallControlsTest, AxisBarsGrowFromTheCentre) {
  auto* root = Rect("Axis", canvasObject, {0, 0}, {200, 80});
  auto* bar = Rect("Bar", root->gameObject(), {0, 0}, {0, 0});
  auto* dot = Rect("Dot", root->gameObject(), {0, 0}, {8, 8});
  auto* axis = root->gameObject()->AddComponent<FlowAxis>();
  axis->axis = {bar};
  axis->dots = {dot};
  // The value -1..1 maps onto anchors 0..1 with 0.5 as the centre. For -0.5 the bar's end is 0.5 -
  // 0.25 = 0.25, so it spans 0.25 to 0.5 and the dot sits at 0.25.
  axis->SetAxis(0, -0.5f);
  EXPECT_TRUE(bar->anchorMin() == engine::Vector2(0.25f, 0));
  EXPECT_TRUE(bar->anchorMax() == engine::Vector2(0.5f, 1));
  EXPECT_TRUE(dot->anchorMin() == engine::Vector2(0.25f, 0.5f));
  axis->SetAxis(0, 1);
  EXPECT_TRUE(bar->anchorMax() == engine::Vector2(1, 1));
  // Only index 0 has a bar and a dot; the call passes by returning without harm.
  axis->SetAxis(3, 1);  // no such axis
}

TEST_F(FlowSmallControlsTest, ToggleCompanionsFollowTheState) {
  auto* o = Box("Toggle", canvasObject, {0, 0}, {50, 50})->gameObject();
  // Inactive while the companions are added, so that they first run with their targets and colours
  // set.
  o->SetActive(false);
  auto* toggle = o->AddComponent<engine::Toggle>();
  toggle->targetGraphic = o->GetComponent<engine::Graphic>();
  auto* colour = o->AddComponent<ToggleGraphicColor>();
  colour->target = o->GetComponent<engine::Graphic>();
  colour->on = {0, 1, 0, 1};
  colour->off = {1, 0, 0, 1};
  o->AddComponent<ToggleGraphicSwap>();
  auto* actions = o->AddComponent<ToggleSeparateAction>();
  int ons = 0, offs = 0;
  auto s1 = actions->onTurnOn.Subscribe([&] { ++ons; });
  auto s2 = actions->onTurnOff.Subscribe([&] { ++offs; });
  o->SetActive(true);
  EXPECT_TRUE(colour->target->color() == engine::Color(1, 0, 0, 1));  // applied when it became active
  toggle->SetIsOn(true);
  EXPECT_TRUE(colour->target->color() == engine::Color(0, 1, 0, 1));
  // The swap hides the toggle's own graphic while it is on.
  EXPECT_FALSE(toggle->targetGraphic->enabled());
  toggle->SetIsOn(false);
  EXPECT_EQ(ons, 1);
  // Becoming active in the off state must not count as turning off, or this would be 2.
  EXPECT_EQ(offs, 1);
}

TEST_F(FlowSmallControlsTest, ShadowFadesInAsTheListScrolls) {
  auto* view = Box("List", canvasObject, {0, 0}, {200, 200});
  auto* content = Rect("Content", view->gameObject(), {0, 0}, {200, 1000});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  auto* shadow = Box("Shadow", view->gameObject(), {0, 90}, {200, 20});
  shadow->gameObject()->AddComponent<ScrollEdgeFade>()->fade = 100;  // at the top edge
  Step();
  // Scrolled by 50 of a fade depth of 100, the shadow is at half strength. The content is 800
  // taller than its view, so this position is within the scroll range.
  content->SetAnchoredPosition({0, 50});
  Step();
  EXPECT_NEAR(shadow->gameObject()->GetComponent<engine::Graphic>()->color().a, 0.5f, 1e-4);
}

TEST_F(FlowSmallControlsTest, WidthMinusHeightSettles) {
  auto* parent = Rect("Row", canvasObject, {0, 0}, {300, 100});
  auto* r = Rect("Bar", parent->gameObject(), {0, 0}, {50, 40});
  r->gameObject()->AddComponent<WidthMinusHeight>();
  // The width given here is overruled: the parent's 300 less the new height of 60 makes 240. It is
  // read without a Step, so the size change itself has to trigger the update, and the component's
  // own change of width must not set it off endlessly.
  r->SetSizeDelta({50, 60});
  EXPECT_FLOAT_EQ(r->rect().width, 240);
}
