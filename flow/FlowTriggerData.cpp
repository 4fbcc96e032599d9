/*
 * Converts a trigger node's settings between three forms: the editable data, the value the state
 * machine runs on, and the attributes of the program file. The kind decides which fields count, so
 * Make, Compile, Write and Read each switch on it. Arm and MakeRuntimeTrigger both go through
 * Compile, which keeps the command sent and the runtime trigger in agreement. Read limits most
 * numbers as they come in, and Compile guards again against values that are not finite.
 */
#include "flow/FlowTriggerData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "link/RobotPort.h"
#include "flow/FlowXmlValues.h"

namespace flow {

namespace {

// Info indexes this table by the enum's value, so the rows must stay in the order of TriggerKind.
// The second column is the type name in saved programs: changing one makes Read reject older
// files.
constexpr TriggerKindInfo kKinds[kTriggerKindCount] = {
    {TriggerKind::Button, "Button", "flow.kind.button", "trigger_button", ModuleType::Button},
    {TriggerKind::Distance, "Distance", "flow.kind.distance", "trigger_obstacle", ModuleType::Ultrasonic},
    {TriggerKind::Light, "Light", "flow.kind.light", "kind_light", ModuleType::Lightsensor},
    {TriggerKind::Motion, "Motion", "flow.kind.motion", "trigger_motion", ModuleType::Motion},
    {TriggerKind::Accelerometer, "Accelerometer", "flow.kind.accelerometer", "trigger_accelerometer", ModuleType::Accelerometer},
    {TriggerKind::Timer, "Timer", "flow.kind.timer", "kind_time"},
    {TriggerKind::Sound, "Sound", "flow.kind.loudness", "trigger_sound"},
    {TriggerKind::Clock, "Clock", "flow.kind.clock", "dial"},
};

// NaN and infinity become 0 first, since converting them to an integer has no defined result.
int Int(float v) { return engine::TruncToInt<int>(std::isfinite(v) ? v : 0.0f); }

using xml::Put;

}  // namespace

const TriggerKindInfo& Info(TriggerKind kind) { return kKinds[static_cast<int>(kind)]; }

std::optional<TriggerKind> TriggerKindFromType(std::string_view type) {
  for (const TriggerKindInfo& k : kKinds)
    if (k.type == type) return k.kind;
  return std::nullopt;
}

void LocalHourMinute(int& hours, int& minutes) {
  const engine::WallTime now = engine::WallClock::Now();
  const long long localMinutes = now.utcMilliseconds / 60000 + now.utcOffsetMinutes;
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again: -30 gives 1410, which is 23:30.
  const long long ofDay = ((localMinutes % 1440) + 1440) % 1440;
  hours = static_cast<int>(ofDay / 60);
  minutes = static_cast<int>(ofDay % 60);
}

FlowTriggerData FlowTriggerData::Make(TriggerKind kind, int index) {
  FlowTriggerData d;
  d.kind = kind;
  d.index = index;
  switch (kind) {
    // Starts as a "below 20" check; the other measured kinds keep the default of above.
    case TriggerKind::Distance: d.value = 20; d.above = false; break;
    case TriggerKind::Light: d.value = 50; break;
    case TriggerKind::Sound: d.value = 50; break;
    case TriggerKind::Timer: d.value = 1000; break;
    case TriggerKind::Clock: LocalHourMinute(d.hours, d.minutes); break;
    default: break;
  }
  return d;
}

// The curve is symmetric about 0: 0 gives 0, 50 gives ln(3) * 5000 / 7, about 785, and -99 gives
// about -3781. 100 returns early because the divisor would be zero.
int FlowTriggerData::LightCommandValue(float value) {
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -99.0f, 100.0f);
  if (value >= 100) return 0xFFFF;
  const double v = std::log((value + 100.0) / (100.0 - value)) * 5000.0 / 7.0;
  return engine::RoundToInt<int>(v);
}

// A click trigger sends its click count; the other two send their enum value, 0 for Pressed and -1
// for Released.
int FlowTriggerData::ButtonCondition() const { return type == ButtonType::Clicked ? times : static_cast<int>(type); }

StateMachine::TriggerValue FlowTriggerData::Compile() const {
  namespace when = StateMachine::when;
  using Kind = when::Sensor::Kind;
  const int cond = above ? 1 : 0;
  switch (kind) {
    // The mask keeps the condition to one byte, so Released goes from -1 to 255.
    case TriggerKind::Button: return when::Sensor{Kind::Button, index, ButtonCondition() & 0xFF, 0};
    case TriggerKind::Distance: return when::Sensor{Kind::Proximity, index, cond, Int(value)};
    // Negative results become 16-bit two's complement: -3781 is passed as 61755.
    case TriggerKind::Light: return when::Sensor{Kind::Light, index, cond, LightCommandValue(value) & 0xFFFF};
    case TriggerKind::Sound: return when::Sensor{Kind::Sound, index, cond, Int(value)};
    case TriggerKind::Motion: return when::Sensor{Kind::Motion, index, motion ? 1 : 0, 0};
    case TriggerKind::Accelerometer: return when::Sensor{Kind::Accelerometer, index, static_cast<int>(condition), 0};
    // A re-arm clears a fired timer, which fires again at once: its end stays.
    case TriggerKind::Timer: {
      // Milliseconds to seconds, with negative or non-finite values as 0: 1500 gives 1.5.
      const double seconds = std::max(0.0f, std::isfinite(value) ? value : 0.0f) / 1000.0;
      return when::Timer{seconds, seconds, true};
    }
    case TriggerKind::Clock: return when::Clock{hours, minutes, false};
  }
  return when::None{};
}

void FlowTriggerData::Arm(int id) const { StateMachine::Arm(Compile(), id, RobotPort::Current()); }

// The settings are compiled once, here, so a later edit of the data needs a new trigger. `self`
// must not be null.
std::unique_ptr<StateMachine::Trigger> FlowTriggerData::MakeRuntimeTrigger(std::shared_ptr<const FlowTriggerData> self) {
  return std::make_unique<StateMachine::Trigger>(self->Compile());
}

void FlowTriggerData::Write(pugi::xml_node t) const {
  t.append_attribute("xsi:type") = std::string(Info(kind).type).c_str();
  Put(t, "index", index);
  switch (kind) {
    case TriggerKind::Button: Put(t, "times", times); Put(t, "type", static_cast<int>(type)); break;
    case TriggerKind::Distance: case TriggerKind::Light: case TriggerKind::Sound:
      // The file holds 1 or -1 for above and below, unlike the 1 or 0 that Compile passes on; Read
      // takes 1 as above and any other number as below.
      Put(t, "condition", above ? 1 : -1); Put(t, "value", value); break;
    case TriggerKind::Motion: Put(t, "motion", motion); break;
    case TriggerKind::Accelerometer: Put(t, "condition", static_cast<int>(condition)); break;
    case TriggerKind::Timer: Put(t, "value", Int(value)); Put(t, "random", random); break;
    case TriggerKind::Clock: Put(t, "hours", hours); Put(t, "minutes", minutes); break;
  }
}

// An unknown type fills `why` and leaves `out` untouched. Otherwise `out` is reset first, so
// fields of other kinds hold their defaults.
bool FlowTriggerData::Read(const pugi::xml_node& t, FlowTriggerData& out, std::string& why) {
  const std::optional<TriggerKind> kind = TriggerKindFromType(t.attribute("xsi:type").value());
  if (!kind) {
    why = std::string("unknown trigger type \"") + t.attribute("xsi:type").value() + "\"";
    return false;
  }
  out = FlowTriggerData{};
  out.kind = *kind;
  out.index = std::clamp(xml::Int(t, "index", 0), 0, 255);
  switch (*kind) {
    case TriggerKind::Button: {
      out.times = std::clamp(xml::Int(t, "times", 1), 0, 255);
      const int type = xml::Int(t, "type", 0);
      // Numbers other than 1 and -1 fall back to Pressed, so the enum never holds an unnamed
      // value.
      out.type = type == 1 ? ButtonType::Clicked : type == -1 ? ButtonType::Released : ButtonType::Pressed;
      break;
    }
    case TriggerKind::Distance: case TriggerKind::Light: case TriggerKind::Sound:
      out.above = xml::Int(t, "condition", 1) == 1;
      out.value = xml::Float(t, "value", 0);
      break;
    // Only the exact text "false" turns motion off; a missing attribute reads as empty text and
    // leaves it on.
    case TriggerKind::Motion: out.motion = std::string_view(t.attribute("motion").value()) != "false"; break;
    // Clamped before the cast, so the result is one of the three Tilt values.
    case TriggerKind::Accelerometer: out.condition = static_cast<Tilt>(std::clamp(xml::Int(t, "condition", 0), 0, 2)); break;
    case TriggerKind::Timer:
      out.value = static_cast<float>(std::max(0, xml::Int(t, "value", 0)));
      out.random = xml::Bool(t, "random");
      break;
    case TriggerKind::Clock:
      out.hours = std::clamp(xml::Int(t, "hours", 0), 0, 23);
      out.minutes = std::clamp(xml::Int(t, "minutes", 0), 0, 59);
      break;
  }
  return true;
}

}  // namespace flow
