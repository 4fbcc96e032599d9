#include "statemachine/elements/SensorTriggerDataHolders.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/TriggerRecords.h"

// ---- thresholds

template <class R>
std::unique_ptr<TriggerXml> ThresholdTriggerDataHolder::Record(int index) const {
  auto record = NewRecord<R>(index);
  record->value = value_;
  record->comparison = static_cast<int>(comparison_);
  return record;
}

void ThresholdTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<ThresholdTriggerXml>(xml)) {
    value_ = r->value;
    comparison_ = r->comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More;
  }
}

int LightTriggerDataHolder::CommandValue(int percent) {
  if (percent >= 100) return 65535;
  if (percent <= 0) return 0;
  const float p = static_cast<float>(percent);
  const float r = std::log((100.0f + p) / (100.0f - p)) * 5000.0f / 7.0f;
  return engine::RoundToInt<int>(r);
}

int LightTriggerDataHolder::commandValue() const { return CommandValue(value_); }

void LightTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetLightTrigger(id, elementNumber(), static_cast<int>(comparison_), commandValue());
}

std::unique_ptr<TriggerXml> LightTriggerDataHolder::CreateTriggerXml() const { return Record<LightTriggerXml>(elementNumber()); }

// A threshold outside 0 to 100 percent (from a file) is clamped.
void LightTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ThresholdTriggerDataHolder::ReadTriggerXml(xml);
  const int clamped = engine::Clamp(value_, 0, 100);
  if (clamped != value_)
    engine::Log::Warning("Light threshold " + std::to_string(value_) + " is outside 0 to 100: taken as " + std::to_string(clamped));
  value_ = clamped;
}

std::unique_ptr<StateMachine::Trigger> LightTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &LightTriggerDataHolder::Send);
}

void ObstacleTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetProximityTrigger(id, elementNumber(), comparison_ != Trigger::Comparison::Less ? 1 : 0, value_);
}

std::unique_ptr<TriggerXml> ObstacleTriggerDataHolder::CreateTriggerXml() const {
  return Record<ObstacleTriggerXml>(elementNumber());
}

std::unique_ptr<StateMachine::Trigger> ObstacleTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &ObstacleTriggerDataHolder::Send);
}

void SoundTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetSoundTrigger(id, elementNumber(), static_cast<int>(comparison_), value_);
}

std::unique_ptr<TriggerXml> SoundTriggerDataHolder::CreateTriggerXml() const { return Record<SoundTriggerXml>(elementNumber()); }

std::unique_ptr<StateMachine::Trigger> SoundTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &SoundTriggerDataHolder::Send);
}

std::unique_ptr<TriggerXml> TemperatureTriggerDataHolder::CreateTriggerXml() const { return Record<TemperatureTriggerXml>(0); }

void TemperatureTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  if (const auto* r = As<ThresholdTriggerXml>(xml)) {
    value_ = r->value;
    comparison_ = r->comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More;
  }
}

// ---- motion

void MotionTriggerDataHolder::Send(int id) { ZukiInterface::Zuki_1_1_SetMotionTrigger(id, elementNumber(), motion ? 1 : 0); }

std::unique_ptr<TriggerXml> MotionTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<MotionTriggerXml>();
  record->motion = motion;
  return record;
}

void MotionTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<MotionTriggerXml>(xml)) motion = r->motion;
}

std::unique_ptr<StateMachine::Trigger> MotionTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &MotionTriggerDataHolder::Send);
}

// ---- accelerometer

void AccelerometerTriggerDataHolder::SetCondition(Condition condition) {
  condition_ = condition;
  icon = static_cast<int>(condition);
}

void AccelerometerTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetAccelerometerTrigger(id, elementNumber(), static_cast<int>(condition_));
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
  if (r->condition < 0 || r->condition > 2) {
    engine::Log::Warning("Accelerometer condition " + std::to_string(r->condition) + " is unknown: taken as pick-up");
    SetCondition(Condition::PickUp);
    return;
  }
  SetCondition(static_cast<Condition>(r->condition));
}

std::unique_ptr<StateMachine::Trigger> AccelerometerTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &AccelerometerTriggerDataHolder::Send);
}

void FixedAccelerometerTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetAccelerometerTrigger(id, elementNumber(), static_cast<int>(condition_));
}

std::unique_ptr<StateMachine::Trigger> FixedAccelerometerTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &FixedAccelerometerTriggerDataHolder::Send);
}

// ---- button

void ClickedTriggerDataHolder::Send(int id) {
  const int condition = type == static_cast<int>(Type::Clicked) ? times : type;  // -1 goes out as 0xFF
  ZukiInterface::Zuki_1_1_SetButtonTrigger(id, elementNumber(), condition);
}

std::unique_ptr<TriggerXml> ClickedTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<ClickedTriggerXml>();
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

std::unique_ptr<StateMachine::Trigger> ClickedTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &ClickedTriggerDataHolder::Send);
}

// ---- line tracker

void LinetrackerTriggerDataHolder::SetRising(bool rising) {
  rising_ = rising;
  icon = rising ? Icon::noObstacle : Icon::obstacle;
}

void LinetrackerTriggerDataHolder::Send(int id) {
  ZukiInterface::Zuki_1_1_SetLinetrackerTrigger(id, elementNumber(), rising_ ? 1 : 0);
}

std::unique_ptr<TriggerXml> LinetrackerTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<LinetrackerTriggerXml>();
  record->rising = rising_;
  return record;
}

void LinetrackerTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<LinetrackerTriggerXml>(xml)) SetRising(r->rising);
}

std::unique_ptr<StateMachine::Trigger> LinetrackerTriggerDataHolder::GetStateMachineTrigger() {
  return ArmedBy(this, &LinetrackerTriggerDataHolder::Send);
}
