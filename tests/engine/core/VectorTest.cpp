#include "engine/core/Vector.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Quaternion, EulerRoundTripsInZXYOrder) {
  struct Case { float x, y, z; } cases[] = {{0, 0, 90}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {80, 200, 300}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    Quaternion q = Quaternion::Euler(c.x, c.y, c.z);
    EXPECT_TRUE(Quaternion::Euler(q.EulerAngles()) == q);
  }
  // z applied before x: a point on x turned 90 about z lands on y, then 90 about x lands on z.
  Vector3 p = Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0};
  EXPECT_NEAR(p.z, 1, 1e-5);
}

TEST(Color, HsvRoundTripAndBytesHalfEven) {
  float h, s, v;
  RgbToHsv(HsvToRgb(0.6f, 0.5f, 0.8f), h, s, v);
  EXPECT_NEAR(h, 0.6f, 1e-5);
  EXPECT_NEAR(s, 0.5f, 1e-5);
  EXPECT_NEAR(v, 0.8f, 1e-5);
  EXPECT_TRUE(HsvToRgb(1.0f, 1, 1) == HsvToRgb(0.0f, 1, 1));  // hue wraps
  EXPECT_EQ(Color32::From({0.5f / 255 * 5, 0, 1, 2}).r, 2);    // 2.5 -> 2
  EXPECT_TRUE(Color::FromHex("#FF000080") == Color(1, 0, 0, 128 / 255.f));
  EXPECT_TRUE(Color::FromHex("nope", Color::Black()) == Color::Black());
}
