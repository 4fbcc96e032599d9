#include "ui/widgets/Spinner.h"

#include <gtest/gtest.h>

// Clockwise, in 30-degree steps, a full turn a second; upright again after each turn.
TEST(Spinner, TurnsClockwiseInWholeSteps) {
  const struct {
    double seconds;
    float degrees;
  } cases[] = {{0, 0}, {1.0 / 12 - 1e-6, 0}, {1.0 / 12, 330}, {0.25, 270}, {0.5, 180}, {11.0 / 12, 30}, {1.0, 0}, {2.5, 180}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_FLOAT_EQ(Spinner::AngleAt(c.seconds), c.degrees);
  }
}
