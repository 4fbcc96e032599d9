/*
 * Checks the arithmetic behind the round slider and the graph with plain numbers, without a canvas
 * or widgets. The slider cases turn units into clockwise-negative degrees and back, and the graph
 * cases turn a ring buffer of samples into points centred on the origin, newest first.
 */
#include <gtest/gtest.h>

#include "ui/flow/FlowMath.h"

TEST(FlowRoundSliderMath, MapsTurnsOntoInnerDegrees) {
  auto m = FlowMath::MapRoundSlider(-360, 360, 90, 5, 360);
  EXPECT_FLOAT_EQ(m.innerMin, -360);
  EXPECT_FLOAT_EQ(m.innerMax, 360);
  EXPECT_FLOAT_EQ(m.innerValue, -90);
  EXPECT_EQ(m.innerStep, 5);

  // One unit is 360 / 60 = 6 degrees, so the value 15 lands at -90, and the way back gives 15
  // again.
  auto sixty = FlowMath::MapRoundSlider(0, 60, 15, 1, 60);
  EXPECT_EQ(sixty.innerStep, 6);
  EXPECT_FLOAT_EQ(sixty.innerValue, -90);  // a quarter turn clockwise
  EXPECT_FLOAT_EQ(FlowMath::RoundSliderValue(-90, 60), 15);
}

TEST(FlowRoundSliderMath, InnerStepNeverZero) {
  // One unit per 720 is only half a degree, and a turn of 0 would divide by zero; the step still
  // has to be at least 1.
  struct Case { int step; float turn; } cases[] = {{1, 720}, {0, 360}, {-2, 360}, {5, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " per " << c.turn);
    EXPECT_GE(FlowMath::MapRoundSlider(-1, 1, 0, c.step, c.turn).innerStep, 1);
  }
  EXPECT_FLOAT_EQ(FlowMath::RoundSliderValue(90, 0), 0);
}

TEST(FlowGraphMath, SampleCountAtLeastTwo) {
  // 301 / 3 leaves a remainder that adds no sample, while narrow widths and steps of zero or less
  // fall back to 2.
  struct Case { float width, step; int n; } cases[] = {{300, 3, 100}, {2, 3, 2}, {3, 3, 2}, {300, 0, 2}, {300, -1, 2}, {301, 3, 100}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "/" << c.step);
    EXPECT_EQ(FlowMath::GraphSampleCount(c.width, c.step), c.n);
  }
}

TEST(FlowGraphMath, NewestAtRightMinAtBottom) {
  std::vector<float> ring(100, 0);
  int pointer = 0, length = 0;
  for (int i = 0; i < 150; ++i) {  // the oldest 50 are overwritten
    ring[static_cast<size_t>(pointer)] = static_cast<float>(i);
    pointer = (pointer + 1) % 100;
    length = std::min(length + 1, 100);
  }
  // After 150 writes the pointer is at slot 50, which holds the oldest value, 50; the newest, 149,
  // is in slot 49.
  auto pts = FlowMath::GraphPoints(ring, pointer, length, {300, 100}, 50, 149, false);
  ASSERT_EQ(pts.size(), 100u);
  EXPECT_FLOAT_EQ(pts.front().x, 150);
  EXPECT_FLOAT_EQ(pts.front().y, 50);    // 149 = max: top edge
  EXPECT_FLOAT_EQ(pts.back().x, -150);
  EXPECT_FLOAT_EQ(pts.back().y, -50);    // 50 = min: bottom edge
}

TEST(FlowGraphMath, StraightModeAddsStepPointsOldestEndsFlat) {
  std::vector<float> ring = {-50, 50, 0};
  auto pts = FlowMath::GraphPoints(ring, 0, 3, {100, 100}, -50, 50, true);
  ASSERT_EQ(pts.size(), 6u);
  // Newest is ring[2] = 0, then 50, then -50 (oldest).
  EXPECT_FLOAT_EQ(pts[0].y, 0);
  // Two points per sample: the second keeps the x and takes the next older value, which draws a
  // vertical jump.
  EXPECT_FLOAT_EQ(pts[1].x, pts[0].x);
  EXPECT_FLOAT_EQ(pts[1].y, 50);
  EXPECT_FLOAT_EQ(pts[4].y, -50);
  EXPECT_FLOAT_EQ(pts[5].y, -50);
  // Equal bounds leave no range to divide by, so the middle is given.
  EXPECT_FLOAT_EQ(FlowMath::GraphFraction(3, 2, 2), 0.5f);
}
