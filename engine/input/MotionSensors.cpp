/*
 * Holds the latest sensor readings between whoever supplies them and whoever reads them. The
 * setters overwrite one shared State and the getters return copies, with no history or smoothing.
 */
#include "engine/input/MotionSensors.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace {

struct State {
  bool gyroscope = false, accelerometer = false, enabled = false;
  Quaternion attitude = Quaternion::Identity();
  Vector3 acceleration{0, 0, -1};
};

State& Sensors() {
  static State state;
  return state;
}

}  // namespace

bool MotionSensors::gyroscopeSupported() { return Sensors().gyroscope; }
bool MotionSensors::accelerometerSupported() { return Sensors().accelerometer; }
// Just records the switch; attitude() returns the stored value whether it is on or off.
void MotionSensors::EnableGyroscope(bool on) { Sensors().enabled = on; }
bool MotionSensors::gyroscopeEnabled() { return Sensors().enabled; }
Quaternion MotionSensors::attitude() { return Sensors().attitude; }
Vector3 MotionSensors::acceleration() { return Sensors().acceleration; }

void MotionSensors::SetSupport(bool gyroscope, bool accelerometer) {
  Sensors().gyroscope = gyroscope;
  Sensors().accelerometer = accelerometer;
}
// Normalized on the way in, so readers can use Inverse() and rotate vectors directly; an all-zero
// quaternion becomes the identity.
void MotionSensors::SetAttitude(Quaternion attitude) { Sensors().attitude = attitude.Normalized(); }
void MotionSensors::SetAcceleration(Vector3 g) { Sensors().acceleration = g; }
// Restores the member defaults, so acceleration returns to (0, 0, -1), not to zero.
void MotionSensors::Reset() { Sensors() = {}; }

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("input.motion", [] { engine::MotionSensors::Reset(); });
}  // namespace
