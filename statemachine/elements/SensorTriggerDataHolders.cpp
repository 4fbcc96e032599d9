/*
 * Converts the settings of sensor triggers into the conditions the robot checks, and into saved
 * records and back. Each CompileTrigger passes a sensor kind and its numbers to Sensor; the
 * threshold kinds share the Record template for saving and a common reader. Readers leave the
 * settings alone when the record is of another type, and those with an icon load through their
 * setter so that icon and setting agree.
 */
#include "statemachine/elements/SensorTriggerDataHolders.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "statemachine/elements/TriggerRecords.h"

// ---- thresholds

template <class R>
std::unique_ptr<TriggerXml> ThresholdTriggerDataHolder::Record(int index) const {
  // R needs `value` and `comparison` fields; the caller picks the index, which the temperature
  // trigger sets to 0.
  auto record = NewRecord<R>(index);
  record->value = value_;
  record->comparison = static_cast<int>(comparison_);
  return record;
}

void ThresholdTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<ThresholdTriggerXml>(xml)) {
    value_ = r->value;
    // Only 0 means Less; any other number in the file is read as More.
    comparison_ = r->comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More;
  }
}

// Maps percent to the sensor's scale along a logarithmic curve: 50 gives ln(150/50) * 5000/7,
// rounded to 785, and 99 gives 3781. At 100 the divisor would be zero, so both ends are answered
// before the formula.
int LightTriggerDataHolder::CommandValue(int percent) {
  if (percent >= 100) return 65535;
  if (percent <= 0) return 0;
  const float p = static_cast<float>(percent);
  const float r = std::log((100.0f + p) / (100.0f - p)) * 5000.0f / 7.0f;
  return engine::RoundToInt<int>(r);
}

int LightTriggerDataHolder::commandValue() const { return CommandValue(value_); }

std::optional<StateMachine::TriggerValue> LightTriggerDataHolder::CompileTrigger() const {
  // Light alone converts its threshold; the obstacle and sound triggers send value_ unchanged.
  return Sensor(Kind::Light, static_cast<int>(comparison_), commandValue());
}

std::unique_ptr<TriggerXml> LightTriggerDataHolder::CreateTriggerXml() const { return Record<LightTriggerXml>(elementNumber()); }

// A threshold outside 0 to 100 percent (from a file) is clamped.
void LightTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  // The shared reader runs first, because the clamp works on the value it stores: 130 from a file
  // becomes 100, which then compiles to 65535.
  ThresholdTriggerDataHolder::ReadTriggerXml(xml);
  const int clamped = engine::Clamp(value_, 0, 100);
  if (clamped != value_)
    engine::Log::Warning("Light threshold " + std::to_string(value_) + " is outside 0 to 100: taken as " + std::to_string(clamped));
  value_ = clamped;
}

std::optional<StateMachine::TriggerValue> ObstacleTriggerDataHolder::CompileTrigger() const {
  // Sends 0 for Less and 1 otherwise, chosen here rather than taken from the enum's number.
  return Sensor(Kind::Proximity, comparison_ != Trigger::Comparison::Less ? 1 : 0, value_);
}

std::unique_ptr<TriggerXml> ObstacleTriggerDataHolder::CreateTriggerXml() const {
  return Record<ObstacleTriggerXml>(elementNumber());
}

std::optional<StateMachine::TriggerValue> SoundTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Sound, static_cast<int>(comparison_), value_);
}

std::unique_ptr<TriggerXml> SoundTriggerDataHolder::CreateTriggerXml() const { return Record<SoundTriggerXml>(elementNumber()); }

std::unique_ptr<TriggerXml> TemperatureTriggerDataHolder::CreateTriggerXml() const { return Record<TemperatureTriggerXml>(0); }

// Does not call ReadIndex, in keeping with CreateTriggerXml, which writes 0 instead of the element
// number.
void TemperatureTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  if (const auto* r = As<ThresholdTriggerXml>(xml)) {
    value_ = r->value;
    comparison_ = r->comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More;
  }
}

// ---- motion

std::optional<StateMachine::TriggerValue> MotionTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Motion, motion ? 1 : 0);
}

std::unique_ptr<TriggerXml> MotionTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<MotionTriggerXml>();
  record->motion = motion;
  return record;
}

void MotionTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<MotionTriggerXml>(xml)) motion = r->motion;
}

// ---- accelerometer

void AccelerometerTriggerDataHolder::SetCondition(Condition condition) {
  condition_ = condition;
  // The condition's number doubles as the icon index, so change the condition through this setter
  // or the tile keeps the old picture.
  icon = static_cast<int>(condition);
}

std::optional<StateMachine::TriggerValue> AccelerometerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Accelerometer, static_cast<int>(condition_));
}

std::unique_ptr<TriggerXml> AccelerometerTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<AccelerometerTriggerXml>();
  record->condition = static_cast<int>(condition_);
  return record;
}

// A condition outside 0 to 2 (from a file) would pick no icon: it is taken as pick-up.
void AccelerometerTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  const auto* r = As<AccelerometerTriggerXml>(xml);
  if (!r) return;
  // Checked before the cast, so that condition_ and the icon never take a number outside 0 to 2
  // from a file.
  if (r->condition < 0 || r->condition > 2) {
    engine::Log::Warning("Accelerometer condition " + std::to_string(r->condition) + " is unknown: taken as pick-up");
    SetCondition(Condition::PickUp);
    return;
  }
  SetCondition(static_cast<Condition>(r->condition));
}

std::optional<StateMachine::TriggerValue> FixedAccelerometerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Accelerometer, static_cast<int>(condition_));
}

// ---- button

std::optional<StateMachine::TriggerValue> ClickedTriggerDataHolder::CompileTrigger() const {
  // One number carries both settings: for Clicked it is the count, so three clicks send 3; for
  // another type it is the type's own number and `times` is not sent.
  const int condition = type == static_cast<int>(Type::Clicked) ? times : type;  // -1 goes out as 0xFF
  return Sensor(Kind::Button, condition);
}

std::unique_ptr<TriggerXml> ClickedTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<ClickedTriggerXml>();
  // Saved whatever the type, so the click count survives a save made while another type is chosen.
  record->times = times;
  record->eventType = type;
  return record;
}

void ClickedTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<ClickedTriggerXml>(xml)) {
    times = r->times;
    type = r->eventType;
  }
}

// ---- line tracker

void LinetrackerTriggerDataHolder::SetRising(bool rising) {
  // Rising shows the noObstacle icon and is sent as 1; not rising shows obstacle and is sent as 0.
  rising_ = rising;
  icon = rising ? Icon::noObstacle : Icon::obstacle;
}

std::optional<StateMachine::TriggerValue> LinetrackerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Linetracker, rising_ ? 1 : 0);
}

std::unique_ptr<TriggerXml> LinetrackerTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<LinetrackerTriggerXml>();
  record->rising = rising_;
  return record;
}

void LinetrackerTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  // Goes through SetRising so that the icon follows the loaded value.
  if (const auto* r = As<LinetrackerTriggerXml>(xml)) SetRising(r->rising);
}
