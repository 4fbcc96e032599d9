/*
 * Drives the round slider, the colour wheel and the dial with simulated mouse input and checks the
 * values and events that come out. Each test adds one widget to an inactive body, fills in its
 * fields, then activates it, so the widget wakes with its fields already set. Pointer positions
 * are screen points around the body's centre, mostly taken from a circle inside its edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/WidgetKit.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/RoundSlider.h"
#include "ui/widgets/ZukiDial.h"

namespace {

constexpr float kPi = 3.14159265f;

// A 200 x 200 widget centred on the canvas (screen centre 400, 300) with one 20 x 20 handle.
class RoundWidgetsTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    body = Box("Body", canvasObject, {0, 0}, {200, 200});
    handle = Box("Handle", body->gameObject(), {0, 0}, {20, 20});
    // Has to stay off until Activate: on an active body the component would wake inside Add,
    // before the test has set its handles and limits.
    body->gameObject()->SetActive(false);
  }
  template <class T>
  T* Add() {
    T* c = body->gameObject()->AddComponent<T>();
    return c;
  }
  void Activate() {
    body->gameObject()->SetActive(true);
    Step();
  }
  // Degrees run counter-clockwise from the right edge, so 90 is the top. The default radius of 80
  // stays inside the body's 100.
  static engine::Vector2 OnCircle(float degrees, float r = 80) {
    return {400 + r * std::cos(degrees * kPi / 180), 300 + r * std::sin(degrees * kPi / 180)};
  }
  engine::RectTransform *body = nullptr, *handle = nullptr;
};

}  // namespace

// The value counts from the top, negative clockwise, so the right edge is -90. Going on to the
// bottom would be -180, and the slider holds it at -90 instead of jumping to the other end.
TEST_F(RoundWidgetsTest, RoundSliderFollowsTheAngleAndStaysAtItsLimit) {
  auto* s = Add<RoundSlider>();
  s->handles = {handle};
  Activate();
  EXPECT_NEAR(handle->localPosition().y, 100, 1e-3);  // value 0 at the top
  MouseDown({400, 395});
  for (float a = 80; a >= 0; a -= 10) MouseMove(OnCircle(a));
  EXPECT_NEAR(s->value(), -90, 1e-3);  // the right edge
  MouseMove(OnCircle(-90));            // the bottom, coming from the right
  EXPECT_NEAR(s->value(), -90, 1e-3);
  MouseUp(OnCircle(-90));
  EXPECT_FALSE(s->dragging());
}

TEST_F(RoundWidgetsTest, RoundSliderStepOfZeroCountsAsOne) {
  auto* s = Add<RoundSlider>();
  s->handles = {handle};
  s->integerValue = true;
  s->integerStep = 0;
  Activate();
  s->SetValue(12.6f);
  EXPECT_FLOAT_EQ(s->value(), 13);
}

// Both handles stand at the top with value 0, so the press lies on both, and the first in the list
// takes it. Starting the index at -1 makes a missing event fail as well.
TEST_F(RoundWidgetsTest, RoundSliderPressOnStackedHandlesPicksTheFirst) {
  auto* second = Box("Second", body->gameObject(), {0, 0}, {20, 20});
  auto* s = Add<RoundSlider>();
  s->handles = {handle, second};
  Activate();
  int index = -1;
  auto sub = s->onValueChanged.Subscribe([&](float, int i) { index = i; });
  MouseDown({400, 399});
  MouseMove(OnCircle(80));
  EXPECT_EQ(index, 0);
  MouseUp(OnCircle(80));
}

// A tap 99 units from the centre of a wheel of radius 100 gives a saturation of 0.99, hence the
// tolerance of 0.03. The centre is exactly white.
TEST_F(RoundWidgetsTest, ColorWheelPicksHueAndSaturationByTap) {
  auto* w = Add<ColorWheel>();
  w->handle = handle;
  Activate();
  MouseDown({400, 399});  // the top edge
  engine::Color top = w->value();
  EXPECT_NEAR(top.r, 1, 0.03f);
  EXPECT_NEAR(top.g, 0, 0.03f);
  EXPECT_NEAR(top.b, 0, 0.03f);
  MouseMove({400, 300});  // the centre
  EXPECT_TRUE(w->value() == engine::Color::White());
  MouseUp({400, 300});

  int changes = 0;
  auto sub = w->onValueChanged.Subscribe([&](engine::Color) { ++changes; });
  w->SetValue(engine::HsvToRgb(0.25f, 0.5f, 0.2f));
  EXPECT_EQ(changes, 1);
  float h, sat, v;
  engine::RgbToHsv(w->value(), h, sat, v);
  EXPECT_NEAR(v, 1, 1e-5);
  EXPECT_NEAR(handle->localPosition().x, 50, 0.1f);  // a quarter turn clockwise, half way out
  // Differs from the colour before in brightness alone. The wheel keeps full brightness, so both
  // come to the same value and no second event is raised.
  w->SetValue(engine::HsvToRgb(0.25f, 0.5f, 0.9f));
  EXPECT_EQ(changes, 1);
}

TEST_F(RoundWidgetsTest, DialTurnsWithoutEndStopsReportsWithinItsLimit) {
  auto* dialGraphic = Box("DialGraphic", body->gameObject(), {0, 0}, {200, 200});
  // The graphics cover the body, so they are taken out of hit testing to let the press reach the
  // dial.
  dialGraphic->gameObject()->GetComponent<engine::Graphic>()->raycastTarget = false;
  auto* fill = Box("Fill", body->gameObject(), {0, 0}, {200, 200});
  fill->gameObject()->GetComponent<engine::Graphic>()->raycastTarget = false;
  auto* d = Add<ZukiDial>();
  d->dial = dialGraphic;
  d->limit = 90;
  d->progress = fill->gameObject()->GetComponent<engine::Image>();
  Activate();
  float reported = 0, ended = 0;
  auto s1 = d->onDial.Subscribe([&](float v) { reported = v; });
  auto s2 = d->onDialEnd.Subscribe([&](float v) { ended = v; });
  MouseDown(OnCircle(-20));
  for (float a = 0; a <= 720; a += 20) MouseMove(OnCircle(a));  // the drag begins at the first move, at 0
  // The turn is added up move by move, so two full circles count as 720. Just the reported value
  // is held at the limit, and the fill shows 90 / 360 = 0.25.
  EXPECT_NEAR(d->current(), 720, 0.01f);
  EXPECT_FLOAT_EQ(reported, 90);
  EXPECT_NEAR(d->progress->fillAmount(), 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(fill->localScale().x, -1);
  MouseUp(OnCircle(720));
  EXPECT_FLOAT_EQ(ended, 90);
  // Release brings the inner angle back to the limit. Left at 720, the next drag would have to
  // unwind 630 degrees before the report changed.
  EXPECT_FLOAT_EQ(d->current(), 90);
  MouseDown(OnCircle(10));
  MouseMove(OnCircle(0));
  MouseMove(OnCircle(-20));
  EXPECT_NEAR(reported, 70, 0.01f);  // the next drag continues from 90
  MouseUp(OnCircle(-20));
}
