/*
 * Checks the arithmetic behind the sliders and the colour wheel as plain functions, without a
 * scene or input. Tables of inputs and results cover rounding, clamping, angles and colours, with
 * the edge cases beside the ordinary ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/widgets/WidgetMath.h"

using engine::Color;
using engine::Vector2;

// The value is divided by the step, rounded half to even and multiplied back: 25 / 10 = 2.5 goes
// to 2 and gives 20, 35 gives 40. A step of zero or less counts as 1, so 7.5 with step -3 gives 8.
TEST(ZukiSliderMath, RoundsWholeStepsHalfToEven) {
  struct Case { float in; int step; float out; } cases[] = {
      {2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.51f, 1, 1},
      {25, 10, 20}, {35, 10, 40}, {7, 0, 7}, {7.5f, -3, 8}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " step " << c.step);
    EXPECT_FLOAT_EQ(WidgetMath::RoundToStep(c.in, c.step), c.out);
  }
}

TEST(ZukiSliderMath, TrackQuartersOfAUnitRange) {
  // Value -1 below 25 % of the track, 0 from 25 % to 75 % inclusive, 1 above.
  struct Case { float t; float v; } cases[] = {{0, -1}, {0.24f, -1}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0.76f, 1}, {1, 1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.t);
    // The middle zone includes both its ends because halves go to even: 0.25 gives -0.5 and 0.75
    // gives 0.5, and both round to 0.
    float raw = -1 + c.t * 2;
    EXPECT_FLOAT_EQ(WidgetMath::SliderValue(raw, -1, 1, nullptr, true, 1), c.v);
  }
}

TEST(ZukiSliderMath, ClampsThenLimitsThenRounds) {
  auto limiter = [](float v) { return v > 3 ? 3.4f : v; };
  EXPECT_FLOAT_EQ(WidgetMath::SliderValue(99, 0, 10, limiter, false, 1), 3.4f);  // limiter result not clamped again
  // 99 is clamped to 10, limited to 3.4, then rounded to 3. Rounding before the limiter would let
  // 3.4 through as a value that is not whole.
  EXPECT_FLOAT_EQ(WidgetMath::SliderValue(99, 0, 10, limiter, true, 1), 3);
  EXPECT_FLOAT_EQ(WidgetMath::SliderValue(-5, 0, 10, nullptr, false, 1), 0);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(WidgetMath::Normalized(5, 2, 2), 0);
  EXPECT_FLOAT_EQ(WidgetMath::Normalized(5, 0, 10), 0.5f);
}

// The value is the finger's angle less the start angle of 90, taken the shorter way round from the
// current value. The bottom is therefore 180 or -180, depending on the side the finger comes from.
TEST(RoundSliderMath, FingerAngleGivesValueAroundTheStartAngle) {
  struct Case { Vector2 finger; float current; float expected; } cases[] = {
      {{1, 0}, 0, -90},    // right edge
      {{-1, 0}, 0, 90},    // left edge
      {{0, 1}, 10, 0},     // top: back to 0
      {{0, -1}, 90, 180},  // bottom from the left: the shorter way goes on past 90 (the caller clamps)
      {{0, -1}, -90, -180},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y << " from " << c.current);
    EXPECT_NEAR(WidgetMath::RoundSliderFollow(c.current, c.finger, 90), c.expected, 1e-4);
  }
  // The uneven size shows that each axis uses its own half: 50 up, 100 to the left.
  Vector2 top = WidgetMath::RoundSliderHandlePosition(0, 90, {200, 100});
  EXPECT_NEAR(top.x, 0, 1e-4);
  EXPECT_NEAR(top.y, 50, 1e-4);
  Vector2 left = WidgetMath::RoundSliderHandlePosition(90, 90, {200, 100});
  EXPECT_NEAR(left.x, -100, 1e-4);
}

TEST(ColorWheelMath, HueByAngleSaturationByDistanceAndBack) {
  Vector2 size{200, 200};
  struct Case { Vector2 at; Color expected; } cases[] = {
      {{0, 100}, {1, 0, 0, 1}},                   // top: red
      {{0, 0}, {1, 1, 1, 1}},                     // centre: white
      {{100, 0}, engine::HsvToRgb(0.25f, 1, 1)},  // right: a quarter turn clockwise
      {{0, -100}, engine::HsvToRgb(0.5f, 1, 1)},  // bottom
      {{-100, 0}, engine::HsvToRgb(0.75f, 1, 1)},
      {{0, 300}, {1, 0, 0, 1}},                   // outside the wheel: full saturation
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    auto got = WidgetMath::ColorWheelColorAt(c.at, size);
    ASSERT_TRUE(got);
    Color n = WidgetMath::ColorWheelNormalize(*got);
    EXPECT_NEAR(n.r, c.expected.r, 1e-4);
    EXPECT_NEAR(n.g, c.expected.g, 1e-4);
    EXPECT_NEAR(n.b, c.expected.b, 1e-4);
  }
  Vector2 right = WidgetMath::ColorWheelHandlePosition(engine::HsvToRgb(0.25f, 0.5f, 1), size);
  EXPECT_NEAR(right.x, 50, 1e-3);
  EXPECT_NEAR(right.y, 0, 1e-3);
  // Without a width there is no angle or distance to work out, so no colour comes back. Callers
  // have to test the result before reading it.
  EXPECT_FALSE(WidgetMath::ColorWheelColorAt({1, 1}, {0, 100}));
}

TEST(ColorWheelMath, DarkColourKeepsHueAndSaturationAtFullBrightness) {
  Color dark = engine::HsvToRgb(0.6f, 0.8f, 0.2f);
  Color n = WidgetMath::ColorWheelNormalize(dark);
  float h, s, v;
  engine::RgbToHsv(n, h, s, v);
  EXPECT_NEAR(h, 0.6f, 1e-4);
  EXPECT_NEAR(s, 0.8f, 1e-4);
  EXPECT_NEAR(v, 1, 1e-6);
}
