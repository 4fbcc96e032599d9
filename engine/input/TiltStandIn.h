#pragma once
// TiltStandIn: the desktop's stand-in for a phone's motion sensors. Held keys tilt an imagined
// device forward, back, left and right at `degreesPerSecond`; "level" puts it flat again. The
// tilt stays when the keys are let go, as a device held at an angle does. Each step writes the
// attitude and the matching acceleration (gravity seen by the tilted device) to MotionSensors.
#include "engine/core/Vector.h"

namespace engine {

enum class TiltKey { Forward, Back, Left, Right, Level };

class TiltStandIn {
public:
  static constexpr float kDegreesPerSecond = 60;
  static constexpr float kMaxDegrees = 80;

  // Which sensors the stand-in pretends to have (a setting: gyroscope, accelerometer, or none).
  static void Install(bool gyroscope, bool accelerometer);
  static void SetKey(TiltKey key, bool down);
  // Advances by `dtSeconds` of held keys and publishes the result (the input step).
  static void Step(double dtSeconds);
  // Tilt angles in degrees: x about the device's x axis (forward is negative), y about its y axis
  // (right is positive).
  static Vector2 angles();
  static void SetAngles(Vector2 degrees);
  static void Reset();
};

}  // namespace engine
