// The desktop's tilt keys as a phone's motion sensors, read the way the tilt control reads them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/input/MotionSensors.h"
#include "engine/input/TiltStandIn.h"
#include "support/FrameClock.h"

namespace engine {
namespace {

// The tilt control's gyroscope reading: degrees turned since `origin`, 20 degrees for full deflection.
Vector2 GyroSteer(Quaternion origin) {
  // The origin is the inverse of the starting attitude, so the product is the turn made since
  // then.
  Vector3 e = (origin * MotionSensors::attitude()).EulerAngles();
  // Euler angles may come back as 350 for -10. Adding 180, wrapping and subtracting 180 restores
  // the sign: 350 becomes 530, then 170, then -10, which is -0.5 of full deflection. The x angle
  // is negated on the way, so 350 there gives +0.5.
  return {(Repeat(e.y + 180, 360.0f) - 180) / 20, (Repeat(180 - e.x, 360.0f) - 180) / 20};
}

class TiltStandInTest : public ::testing::Test {
protected:
  // Installs both sensors afresh before each test.
  void SetUp() override { TiltStandIn::Install(true, true); }
  // Steps frame by frame with the key down, then lets go without a further step, so the tilt
  // reached stays for the checks.
  static void Hold(TiltKey key, double seconds) {
    TiltStandIn::SetKey(key, true);
    for (int i = 0; i < testsupport::FrameClock::FramesIn(seconds); ++i) TiltStandIn::Step(testsupport::kFrameSeconds);
    TiltStandIn::SetKey(key, false);
  }
};

TEST_F(TiltStandInTest, KeysSteerTheWayTheDeviceWouldTilt) {
  struct Case {
    TiltKey key;
    Vector2 steer;  // after 1/6 s at 60 degrees a second: 10 degrees
  };
  for (const Case& c : {Case{TiltKey::Right, {0.5f, 0}}, Case{TiltKey::Left, {-0.5f, 0}}, Case{TiltKey::Forward, {0, 0.5f}},
                        Case{TiltKey::Back, {0, -0.5f}}}) {
    SCOPED_TRACE(static_cast<int>(c.key));
    TiltStandIn::SetKey(TiltKey::Level, true);
    // Levelling needs a step to take effect but no time to pass. The origin is read after it, so
    // each key starts from level.
    TiltStandIn::Step(0);
    Quaternion origin = MotionSensors::attitude().Inverse();
    Hold(c.key, 10.0 / 60.0 + 1e-9);
    Vector2 v = GyroSteer(origin);
    EXPECT_NEAR(v.x, c.steer.x, 0.03f);
    EXPECT_NEAR(v.y, c.steer.y, 0.03f);
    // The accelerometer agrees in sign: v = acceleration / 0.34.
    Vector3 a = MotionSensors::acceleration();
    // Doubling the expected steer gives the direction as 1, -1 or 0. For Right, sin 10 degrees is
    // about 0.174, and 0.174 / 0.34 is about 0.51, close to the gyroscope's 0.5.
    EXPECT_NEAR(a.x / 0.34f, std::sin(10 * kDeg2Rad) / 0.34f * (c.steer.x * 2), 0.05f);
    EXPECT_NEAR(a.y / 0.34f, std::sin(10 * kDeg2Rad) / 0.34f * (c.steer.y * 2), 0.05f);
  }
}

TEST_F(TiltStandInTest, TiltStaysWhenLetGoAndLevelsOnRequest) {
  Hold(TiltKey::Right, 0.5);
  EXPECT_NEAR(TiltStandIn::angles().y, 30, 0.5f);
  TiltStandIn::Step(1.0);
  EXPECT_NEAR(TiltStandIn::angles().y, 30, 0.5f);
  // Five seconds at 60 degrees a second would add 300 degrees; the angle stops at the limit.
  Hold(TiltKey::Right, 5);
  EXPECT_FLOAT_EQ(TiltStandIn::angles().y, TiltStandIn::kMaxDegrees);
  TiltStandIn::SetKey(TiltKey::Level, true);
  TiltStandIn::Step(testsupport::kFrameSeconds);
  EXPECT_EQ(TiltStandIn::angles(), (Vector2{0, 0}));
  // Lying level, the device reads one g along negative z.
  EXPECT_EQ(MotionSensors::acceleration(), (Vector3{0, 0, -1}));
}

TEST_F(TiltStandInTest, SettingChoosesWhichSensorsExist) {
  // A second Install replaces the sensors from SetUp; the flags are gyroscope, then accelerometer.
  TiltStandIn::Install(false, true);
  EXPECT_FALSE(MotionSensors::gyroscopeSupported());
  EXPECT_TRUE(MotionSensors::accelerometerSupported());
  TiltStandIn::Install(false, false);
  EXPECT_FALSE(MotionSensors::accelerometerSupported());
}

}  // namespace
}  // namespace engine
