/*
 * Checks the arithmetic behind paged scrolling as pure functions: where a release comes to rest,
 * and how the page indicator spans its dots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/views/PagesMath.h"

TEST(PagesMath, ReleaseSnapsOrFlicks) {
  struct Case { const char* name; float offset; float speed; float target; } cases[] = {
      {"slow release returns", 400, 0, 0},
      {"fast leftwards goes forward", 400, -600, 1000},
      {"fast rightwards goes back", 1600, 600, 1000},
      {"halfway rounds to even", 500, 0, 0},
      {"flick on last page stays", 2100, -900, 2000},
      {"past the start comes back", -300, 0, 0},
      {"speed of exactly 500 is no flick", 400, -500, 0},
      {"NaN speed is no flick", 400, NAN, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    // Pages are 1000 wide, there are three, and a flick needs a speed above 500. Negative speed
    // means leftwards, so offset 400 at -600 goes on to 1000, while at -500 it returns to 0.
    EXPECT_FLOAT_EQ(PagesMath::ReleaseTarget(c.offset, 1000, 3, c.speed, 500), c.target);
  }
}

TEST(PagesMath, IndicatorStretchesThenContracts) {
  std::vector<float> dots;
  for (int i = 0; i < 3; ++i) dots.push_back(PagesMath::DotX(i, 3, 10));
  EXPECT_FLOAT_EQ(dots[0], -20);
  EXPECT_FLOAT_EQ(dots[2], 20);
  // Each edge does its whole move in half a page. At 1.25 the left edge waits on dot 1 while the
  // right is halfway; at 1.75 the right has arrived and the left is halfway.
  auto quarter = PagesMath::IndicatorSpan(1.25f, dots);
  EXPECT_FLOAT_EQ(quarter.left, dots[1]);
  EXPECT_FLOAT_EQ(quarter.right, dots[1] + (dots[2] - dots[1]) / 2);
  auto threeQuarters = PagesMath::IndicatorSpan(1.75f, dots);
  EXPECT_FLOAT_EQ(threeQuarters.left, dots[1] + (dots[2] - dots[1]) / 2);
  EXPECT_FLOAT_EQ(threeQuarters.right, dots[2]);
  auto atRest = PagesMath::IndicatorSpan(2, dots);
  EXPECT_FLOAT_EQ(atRest.left, atRest.right);
  // Positions are limited to the first and last page, and a page width of zero gives 0 instead of
  // a division.
  EXPECT_FLOAT_EQ(PagesMath::PagePosition(-400, 1000, 3), 0);
  EXPECT_FLOAT_EQ(PagesMath::PagePosition(5000, 1000, 3), 2);
  EXPECT_FLOAT_EQ(PagesMath::PagePosition(100, 0, 3), 0);
}
