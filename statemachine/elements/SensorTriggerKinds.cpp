// The sensor triggers: "clicked", "hold", "release", "light", "obstacle", "sound", "motion",
// "accelerometer", "pickup", "putdown", "movement", "linetracker_trigger", "temperature" and
// "irsignal".
#include <cmath>

#include "engine/core/Numeric.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"

// ---- thresholds

void ThresholdFields::Visit(XmlFieldVisitor& v) {
  v.Field("value", value);
  v.Field("comparison", comparison);
}

void ThresholdTriggerDataHolder::Taken() { SetComparison(ThresholdFields::comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More); }

int LightTriggerDataHolder::CommandValue(int percent) {
  if (percent >= 100) return 65535;
  if (percent <= 0) return 0;
  const float p = static_cast<float>(percent);
  const float r = std::log((100.0f + p) / (100.0f - p)) * 5000.0f / 7.0f;
  return engine::RoundToInt<int>(r);
}

int LightTriggerDataHolder::commandValue() const { return CommandValue(value()); }

std::optional<StateMachine::TriggerValue> LightTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Light, static_cast<int>(comparison()), commandValue());
}

void LightTriggerDataHolder::Taken() {
  ThresholdTriggerDataHolder::Taken();
  const int clamped = engine::Clamp(value(), 0, 100);
  if (clamped != value())
    engine::Log::Warning("Light threshold " + std::to_string(value()) + " is outside 0 to 100: taken as " + std::to_string(clamped));
  SetValue(clamped);
}

std::optional<StateMachine::TriggerValue> ObstacleTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Proximity, comparison() != Trigger::Comparison::Less ? 1 : 0, value());
}

std::optional<StateMachine::TriggerValue> SoundTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Sound, static_cast<int>(comparison()), value());
}

// ---- motion

void MotionFields::Visit(XmlFieldVisitor& v) { v.Field("motion", motion); }

std::optional<StateMachine::TriggerValue> MotionTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Motion, motion ? 1 : 0);
}

// ---- accelerometer

void AccelerometerFields::Visit(XmlFieldVisitor& v) { v.Field("condition", condition); }

void AccelerometerTriggerDataHolder::SetCondition(Condition condition) {
  Fields::condition = static_cast<int>(condition);
  icon = static_cast<int>(condition);
}

void AccelerometerTriggerDataHolder::Taken() {
  const int read = Fields::condition;
  if (read < 0 || read > 2) {
    engine::Log::Warning("Accelerometer condition " + std::to_string(read) + " is unknown: taken as pick-up");
    SetCondition(Condition::PickUp);
    return;
  }
  SetCondition(static_cast<Condition>(read));
}

std::optional<StateMachine::TriggerValue> AccelerometerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Accelerometer, Fields::condition);
}

std::optional<StateMachine::TriggerValue> FixedAccelerometerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Accelerometer, static_cast<int>(condition_));
}

// ---- button

void ClickedFields::Visit(XmlFieldVisitor& v) {
  v.Field("times", times);
  v.Field("eventType", eventType);
}

std::optional<StateMachine::TriggerValue> ClickedTriggerDataHolder::CompileTrigger() const {
  const int condition = type == static_cast<int>(Type::Clicked) ? times : type;  // -1 goes out as 0xFF
  return Sensor(Kind::Button, condition);
}

void ClickedTriggerDataHolder::Fill(Fields& saved) const {
  saved.times = times;
  saved.eventType = type;
}

void ClickedTriggerDataHolder::Take(const Fields& saved) {
  times = saved.times;
  type = saved.eventType;
}

// ---- line tracker

void LinetrackerTriggerFields::Visit(XmlFieldVisitor& v) { v.Field("rising", rising); }

void LinetrackerTriggerDataHolder::SetRising(bool rising) {
  Fields::rising = rising;
  icon = rising ? Icon::noObstacle : Icon::obstacle;
}

std::optional<StateMachine::TriggerValue> LinetrackerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Linetracker, rising() ? 1 : 0);
}

// ---- rows

// "hold" and "release" have tiles and keys but no behaviour of their own: the base holder saves them.
std::vector<KindEntry> smkinds::SensorTriggerKinds() {
  constexpr auto Sensors = kit::Kind::Sensors;
  constexpr auto Button = ModuleType::Button;
  constexpr auto Accelerometer = ModuleType::Accelerometer;
  constexpr auto Motion = DockGroup::MotionSensors;
  return {
      TriggerKind<ClickedTriggerDataHolder>({.key = "clicked", .sprite = "trigger_button_pressed", .textKey = "kind.trigger.clicked",
                                             .kind = Sensors, .module = Button, .dock = DockGroup::Sensors}),
      TriggerKind<DataHolder>({.key = "hold", .sprite = "trigger_button_held", .textKey = "kind.trigger.hold", .kind = Sensors,
                               .module = Button, .dock = DockGroup::Sensors}),
      TriggerKind<DataHolder>({.key = "release", .sprite = "trigger_button_released", .textKey = "kind.trigger.release", .kind = Sensors,
                               .module = Button, .dock = DockGroup::Sensors}),
      TriggerKind<LightTriggerDataHolder>({.key = "light", .sprite = "action_light", .textKey = "kind.trigger.light", .kind = Sensors,
                                           .module = ModuleType::Lightsensor, .dock = DockGroup::Sensors}),
      TriggerKind<ObstacleTriggerDataHolder>({.key = "obstacle", .sprite = "trigger_obstacle", .textKey = "kind.trigger.obstacle",
                                              .kind = Sensors, .module = ModuleType::Ultrasonic, .dock = DockGroup::Sensors}),
      TriggerKind<SoundTriggerDataHolder>({.key = "sound", .sprite = "trigger_sound", .textKey = "kind.trigger.sound", .kind = Sensors,
                                           .dock = DockGroup::Sensors}),
      TriggerKind<MotionTriggerDataHolder>({.key = "motion", .sprite = "trigger_motion", .textKey = "kind.trigger.motion", .kind = Sensors,
                                            .module = ModuleType::Motion, .dock = DockGroup::Sensors}),
      TriggerKind<AccelerometerTriggerDataHolder>({.key = "accelerometer", .sprite = "trigger_tilt", .textKey = "kind.trigger.accelerometer",
                                                   .kind = Sensors, .module = Accelerometer, .dock = Motion}),
      TriggerKind<PickUpTriggerDataHolder>({.key = "pickup", .sprite = "trigger_picked_up", .textKey = "kind.trigger.pickup", .kind = Sensors,
                                            .module = Accelerometer, .dock = Motion}),
      TriggerKind<PutDownTriggerDataHolder>({.key = "putdown", .sprite = "trigger_put_down", .textKey = "kind.trigger.putdown", .kind = Sensors,
                                             .module = Accelerometer, .dock = Motion}),
      TriggerKind<MovementTriggerDataHolder>({.key = "movement", .sprite = "trigger_moved", .textKey = "kind.trigger.movement", .kind = Sensors,
                                              .module = Accelerometer, .dock = Motion}),
      TriggerKind<LinetrackerTriggerDataHolder>({.key = "linetracker_trigger", .sprite = "trigger_linetracker",
                                                 .textKey = "kind.trigger.linetracker_trigger", .kind = Sensors,
                                                 .module = ModuleType::Linetracker, .dock = Motion, .need = TileNeed::Linetracker}),
      TriggerKind<TemperatureTriggerDataHolder>({.key = "temperature", .sprite = "trigger_temperature", .textKey = "kind.trigger.temperature",
                                                 .kind = Sensors, .module = ModuleType::Meteo, .dock = Motion}),
      TriggerKind<IRTriggerDataHolder>({.key = "irsignal", .sprite = "trigger_ir", .textKey = "kind.trigger.irsignal", .kind = Sensors,
                                        .module = ModuleType::Ir}),
  };
}
