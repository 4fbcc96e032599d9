/*
 * Turns held keys into a simulated tilt and feeds it to MotionSensors. SetKey records what is
 * held, Step moves the angles by the elapsed time, and publishing derives both attitude and
 * gravity from the same angles so the two agree.
 */
#include "engine/input/TiltStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameDemand.h"
#include "engine/core/StaticState.h"
#include "engine/input/MotionSensors.h"


namespace engine {

namespace {

struct State {
  // Indexed by the TiltKey value, so the array must be large enough for the direction keys.
  bool held[5] = {};
  Vector2 angles;
};

State& Tilt() {
  static State state;
  return state;
}

// Tilting right by 30 degrees gives (0.5, 0, -0.866). The vector has length 1 g at any angles.
void Publish() {
  Vector2 a = Tilt().angles;
  MotionSensors::SetAttitude(Quaternion::Euler(a.x, a.y, 0));
  float x = a.x * kDeg2Rad, y = a.y * kDeg2Rad;
  // Gravity in the tilted device's axes: tilting right pulls along +x, tilting forward along +y.
  MotionSensors::SetAcceleration({std::sin(y), -std::sin(x) * std::cos(y), -std::cos(x) * std::cos(y)});
}

}  // namespace

void TiltStandIn::Install(bool gyroscope, bool accelerometer) {
  MotionSensors::SetSupport(gyroscope, accelerometer);
  Publish();
}

void TiltStandIn::SetKey(TiltKey key, bool down) {
  if (key == TiltKey::Level) {
    // Acts on the press and ignores the release; the sensors see the level angles at the next
    // publish.
    if (down) Tilt().angles = {};
    return;
  }
  Tilt().held[static_cast<int>(key)] = down;
}

void TiltStandIn::Step(double dtSeconds) {
  State& s = Tilt();
  // Scaling by elapsed time keeps the tilting speed independent of the frame rate.
  float step = static_cast<float>(dtSeconds) * kDegreesPerSecond;
  auto axis = [&](TiltKey minus, TiltKey plus) {
    // Opposite keys held together cancel out.
    return (s.held[static_cast<int>(plus)] ? step : 0.0f) - (s.held[static_cast<int>(minus)] ? step : 0.0f);
  };
  s.angles.x = std::clamp(s.angles.x + axis(TiltKey::Forward, TiltKey::Back), -kMaxDegrees, kMaxDegrees);
  s.angles.y = std::clamp(s.angles.y + axis(TiltKey::Left, TiltKey::Right), -kMaxDegrees, kMaxDegrees);
  Publish();
  // A held key tilts on with every frame.
  if (std::find(std::begin(s.held), std::end(s.held), true) != std::end(s.held)) FrameDemand::Next();
}

Vector2 TiltStandIn::angles() { return Tilt().angles; }

void TiltStandIn::SetAngles(Vector2 degrees) {
  // Same limits as Step, so angles set directly cannot exceed what the keys can reach.
  Tilt().angles = {std::clamp(degrees.x, -kMaxDegrees, kMaxDegrees), std::clamp(degrees.y, -kMaxDegrees, kMaxDegrees)};
  Publish();
}

void TiltStandIn::Reset() { Tilt() = {}; }

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("input.tilt", [] { engine::TiltStandIn::Reset(); });
}  // namespace
