/*
 * Pins the edge cases of the number helpers: ties, NaN, infinities, out-of-range values, wrapped
 * angles and malformed text. Most tests walk a table of inputs and expected results, with a trace
 * naming the failing row. Formatting and parsing are held to fixed text, with a point as the
 * decimal separator.
 */
#include "engine/core/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(Numeric, RoundsHalvesToEven) {
  struct Case { double in; double out; } cases[] = {
      {-2.5, -2}, {-1.5, -2}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {-0.5, -0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RoundHalfEven(c.in), c.out);
    EXPECT_EQ(RoundToInt<int>(c.in), static_cast<int>(c.out));
  }
}

TEST(Numeric, GuardedConversionsSaturateAndMapNaN) {
  EXPECT_EQ(SaturateToInt<int>(NAN), 0);
  // The second argument replaces NaN only; infinities go to the limits of the target type.
  EXPECT_EQ(SaturateToInt<int>(NAN, -7), -7);
  EXPECT_EQ(SaturateToInt<int>(INFINITY), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturateToInt<int>(-INFINITY), std::numeric_limits<int>::min());
  EXPECT_EQ(SaturateToInt<std::uint8_t>(300.0), 255);
  EXPECT_EQ(SaturateToInt<std::uint8_t>(-3.0), 0);
  EXPECT_EQ(TruncToInt<int>(-2.7), -2);
  EXPECT_EQ((Saturate<std::uint8_t>(-5)), 0);
  EXPECT_EQ((Saturate<std::uint8_t>(1000)), 255);
  EXPECT_EQ((Saturate<std::int8_t>(-1000)), -128);
  EXPECT_EQ((Saturate<std::uint16_t>(70000u)), 65535);
}

TEST(Numeric, LerpsClampAndAnglesWrap) {
  EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
  // Equal ends would divide 3 by 0; the result is 0 instead.
  EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, 5), 0.5f);
  // Differences land above -180 and up to 180: 0 to -180 gives +180, and 10 to 350 is 340, less a
  // full turn, so -20.
  struct Case { float a, b, d; } angles[] = {{0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {10, 350, -20}};
  for (auto c : angles) {
    SCOPED_TRACE(c.b);
    EXPECT_FLOAT_EQ(DeltaAngle(c.a, c.b), c.d);
  }
  EXPECT_TRUE(Approximately(1.0f, 1.0000001f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(Numeric, FormatsFloatsLikeTheWidgetsExpect) {
  struct Case { double v; const char* text; } cases[] = {
      {0.3, "0.3"}, {30, "30"}, {6.442013, "6.442013"}, {0.00001, "1E-05"},
      {12345678, "1.234568E+07"}, {-0.0, "0"}, {NAN, "NaN"}, {INFINITY, "Infinity"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFloat(c.v), c.text);
  }
  EXPECT_EQ(FormatD2(5), "05");
  // The padding counts digits, not the minus sign.
  EXPECT_EQ(FormatD2(-5), "-05");
  EXPECT_EQ(FormatD2(123), "123");
}

TEST(Numeric, ParsesInvariantNumbers) {
  bool ok = false;
  EXPECT_FLOAT_EQ(ParseFloat("1.5", 0, &ok), 1.5f);
  EXPECT_TRUE(ok);
  // A comma fails the whole parse: the fallback comes back and ok turns false, rather than 1 being
  // read from the front.
  EXPECT_FLOAT_EQ(ParseFloat("1,5", -1, &ok), -1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ParseInt(" 42 "), 42);
  // Too large for an int gives the fallback, not the saturated maximum.
  EXPECT_EQ(ParseInt("99999999999999999999", 7), 7);
  EXPECT_EQ(FormatFloatRoundTrip(0.1f), "0.1");
}
