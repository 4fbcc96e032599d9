/*
 * Turns a trigger value into a robot command or a line of text. Arm picks out the sensor
 * alternative and selects the port call by its kind, while Describe visits whichever alternative
 * is held.
 */
#include "statemachine/runtime/TriggerValue.h"

#include <cmath>

#include "link/RobotPort.h"

namespace StateMachine {

namespace {

const char* SensorName(when::Sensor::Kind kind) {
  switch (kind) {
    case when::Sensor::Kind::Proximity: return "Proximity";
    case when::Sensor::Kind::Button: return "Button";
    case when::Sensor::Kind::Light: return "Light";
    case when::Sensor::Kind::Motion: return "Motion";
    case when::Sensor::Kind::Sound: return "Sound";
    case when::Sensor::Kind::Linetracker: return "Linetracker";
    case when::Sensor::Kind::Accelerometer: return "Accelerometer";
  }
  // Reached only by a kind outside the enumerators, such as one cast from a number.
  return "?";
}

std::string Seconds(double v) {
  std::string text = std::to_string(v);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// std::visit needs an overload for each alternative of TriggerValue, so a new kind does not
// compile until it gets one here.
struct Describer {
  std::string operator()(const when::None&) const { return "None()"; }
  std::string operator()(const when::Sensor& s) const {
    return std::string("Sensor(") + SensorName(s.kind) + ", index " + std::to_string(s.index) + ", condition " +
           std::to_string(s.condition) + ", value " + std::to_string(s.value) + ")";
  }
  std::string operator()(const when::Clock& c) const {
    return "Clock(hours " + std::to_string(c.hours) + ", minutes " + std::to_string(c.minutes) + ", renew " +
           (c.renew ? "yes" : "no") + ")";
  }
  std::string operator()(const when::Timer& t) const {
    return "Timer(fromSeconds " + Seconds(t.fromSeconds) + ", toSeconds " + Seconds(t.toSeconds) + ", rearmClears " +
           (t.rearmClears ? "yes" : "no") + ")";
  }
  std::string operator()(const when::Limiter& l) const { return "Limiter(limit " + std::to_string(l.limit) + ")"; }
};

}  // namespace

void Arm(const TriggerValue& value, int id, RobotPort& port) {
  const auto* s = std::get_if<when::Sensor>(&value);
  // The other kinds have nothing to arm on the robot, so callers may pass any value.
  if (!s) return;
  using Kind = when::Sensor::Kind;
  // Proximity, light and sound pass the threshold on; the other four kinds ignore value. There is
  // no default case, so a new kind needs its own line here or it is silently not armed.
  switch (s->kind) {
    case Kind::Proximity: port.SetProximityTrigger(id, s->index, s->condition, s->value); break;
    case Kind::Button: port.SetButtonTrigger(id, s->index, s->condition); break;
    case Kind::Light: port.SetLightTrigger(id, s->index, s->condition, s->value); break;
    case Kind::Motion: port.SetMotionTrigger(id, s->index, s->condition); break;
    case Kind::Sound: port.SetSoundTrigger(id, s->index, s->condition, s->value); break;
    case Kind::Linetracker: port.SetLinetrackerTrigger(id, s->index, s->condition); break;
    case Kind::Accelerometer: port.SetAccelerometerTrigger(id, s->index, s->condition); break;
  }
}

std::string Describe(const TriggerValue& value) { return std::visit(Describer{}, value); }

}  // namespace StateMachine
