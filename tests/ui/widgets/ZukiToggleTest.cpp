/*
 * Taps a toggle and sets it by code, checking that its event comes once for each real change while
 * the knob slides after it. The event is checked before a frame has run, the knob during and after
 * the slide.
 */
#include <gtest/gtest.h>

#include "ui/WidgetKit.h"
#include "ui/widgets/ZukiToggle.h"

using ZukiToggleTest = uitest::WidgetTest;

TEST_F(ZukiToggleTest, ClickFlipsOnceAndTheKnobSlidesOverAFifthOfASecond) {
  auto* body = Box("Toggle", canvasObject, {0, 0}, {100, 40});
  auto* knob = Box("Knob", body->gameObject(), {0, 0}, {40, 40});
  // The knob must not take the tap meant for the body, which carries the toggle.
  knob->gameObject()->GetComponent<engine::Graphic>()->raycastTarget = false;
  auto* t = body->gameObject()->AddComponent<ZukiToggle>();
  t->knob = knob;
  t->background = body->gameObject()->GetComponent<engine::Graphic>();
  t->backgroundOff = {0, 0, 0, 1};
  t->backgroundOn = {1, 1, 1, 1};
  Step();
  EXPECT_FLOAT_EQ(knob->anchorMin().x, 0);
  std::vector<bool> events;
  auto sub = t->onValueChanged.Subscribe([&](bool on) { events.push_back(on); });
  Tap({400, 300});
  ASSERT_EQ(events, std::vector<bool>{true});  // raised as the tween starts
  Step();
  float mid = knob->anchorMin().x;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(knob->anchorMin().x, 1);
  EXPECT_TRUE(t->background->color() == engine::Color::White());
  // Already on, so no event; only the switch to off adds one.
  t->SetIsOn(true);
  EXPECT_EQ(events.size(), 1u);
  t->SetIsOn(false);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  Seconds(0.25);
  EXPECT_FLOAT_EQ(knob->anchorMin().x, 0);
}
