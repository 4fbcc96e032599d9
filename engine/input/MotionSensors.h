#pragma once
// MotionSensors: the device's attitude (gyroscope) and acceleration (accelerometer), for steering
// by tilting. The platform layer fills them from real sensors, or the desktop's stand-in
// (TiltStandIn) from keys; tests set them directly. Main thread.
//
// Device axes: x to the right of the screen, y up the screen, z out of it towards the user.
// Acceleration is in units of g (a device lying flat reads (0, 0, -1)).
#include "engine/core/Vector.h"

namespace engine {

class MotionSensors {
public:
  static bool gyroscopeSupported();
  static bool accelerometerSupported();
  // Switches attitude tracking on (the tilt control does it when it is created).
  static void EnableGyroscope(bool on);
  static bool gyroscopeEnabled();
  // Identity until a backend reports one.
  static Quaternion attitude();
  static Vector3 acceleration();

  // For backends and tests.
  static void SetSupport(bool gyroscope, bool accelerometer);
  static void SetAttitude(Quaternion attitude);
  static void SetAcceleration(Vector3 g);
  // No sensors, identity attitude, lying flat, gyroscope off.
  static void Reset();
};

}  // namespace engine
