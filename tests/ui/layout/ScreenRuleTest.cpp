#include <gtest/gtest.h>

#include "ui/layout/ScreenRule.h"

TEST(DeviceScaler, SmallScreenByDiagonal) {
  struct Case { float w, h, dpi; bool small; } cases[] = {
      {1920, 1200, 320, false},  // about 7.07 inches: tablet
      {2340, 1080, 400, true},   // about 6.44 inches: phone
      {650, 0, 100, true},       // exactly 6.5 inches counts as small
      {651, 0, 100, false},
      {1000, 1000, 0, false},    // unknown density: large
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "@" << c.dpi);
    EXPECT_EQ(ScreenRule::IsSmall(c.w, c.h, c.dpi), c.small);
  }
  EXPECT_NEAR(ScreenRule::DiagonalInches(1920, 1200, 320), 7.07f, 0.01f);
}
