#include "statemachine/elements/AngleDataHolders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/DriveMotorMasks.h"

using CommandValues::Sign;
using CommandValues::Times;

namespace {

// A whole angle from lo to hi, both included.
int RandomWhole(int a, int b) {
  const long long lo = std::min(a, b), hi = std::max(a, b);
  const long long span = hi - lo;
  if (span == 0) return a;
  const int r = engine::Random::Shared().Range(0, static_cast<int>(std::min<long long>(span, 0x7FFFFFFE)) + 1);
  return static_cast<int>(lo + r);
}

// A float between the two ends, rounded (halves to even); the rounding reaches both ends.
int RandomRounded(int a, int b) {
  if (a == b) return a;
  const double lo = std::min(a, b), hi = std::max(a, b);
  const double value = lo + engine::Random::Shared().Value() * (hi - lo);
  return engine::RoundToInt<int>(value);
}

// The lowest present accelerometer, or -1.
int FirstAccelerometer(std::uint64_t config) {
  for (int i = 0; i < Module::NumberForType(ModuleType::Accelerometer); ++i)
    if (Module::ModuleAvailable(ModuleType::Accelerometer, i, config)) return i;
  return -1;
}

}  // namespace

void AngleDataHolder::SetAngle(int angle) {
  angle_ = angle;
  RefreshTile();
}

void AngleDataHolder::SetAngle2(int angle) {
  angle2_ = angle;
  RefreshTile();
}

void AngleDataHolder::RefreshTile() { label = CommandValues::RangeText(angle_, angle2_, std::to_string(angle_)); }

template <class R>
std::unique_ptr<ActionXml> AngleDataHolder::AngleRecord(int index) const {
  auto record = NewRecord<R>(index);
  record->angle = angle_;
  record->angle2 = angle2_;
  record->speed = speed_;
  return record;
}

void AngleDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<AngleActionXml>(xml)) {
    SetAngle(r->angle);
    SetAngle2(r->angle2);
    speed_ = r->speed;
  }
}

// ---- turn

TurnDataHolder::TurnDataHolder() {
  angle_ = angle2_ = -45;
  RefreshTile();
}

void TurnDataHolder::RefreshTile() {
  label = CommandValues::RangeText(angle_, angle2_, std::to_string(std::llabs(static_cast<long long>(angle_))));
  icon = static_cast<long long>(angle_) + angle2_ > 0 ? Icon::left : Icon::right;
}

void TurnDataHolder::Send(int id) {
  const int c = RandomWhole(angle_, angle2_);
  const std::uint64_t config = static_cast<std::uint64_t>(ZukiInterface::configInt());
  const int motors = DriveMotorMasks::Current().motors;
  const int speed = Times(speed_, Sign(c));
  if (ZukiInterface::Zuki_2()) {
    const int a = static_cast<int>(std::llabs(static_cast<long long>(c)));
    const int gyro = FirstAccelerometer(config);
    if (gyro >= 0)
      ZukiInterface::GyroAssistedTurn(id, gyro, motors, 0, speed, CommandValues::Wheel, a);
    else
      ZukiInterface::SetTurn(id, motors, 0, speed, CommandValues::Wheel, a);
    return;
  }
  // First generation: no turn command; the turn becomes a drive distance per degree.
  const double k = ZukiInterface::Zuki_3() ? 1.43 : 1.57;
  const int distance = engine::RoundToInt<int>(std::fabs(k * c));
  ZukiInterface::Zuki_1_1_SetDrive(id, motors, 0, speed, CommandValues::Wheel, distance);
}

std::unique_ptr<ActionXml> TurnDataHolder::CreateActionXml() const { return AngleRecord<TurnActionXml>(0); }

std::unique_ptr<StateMachine::Action> TurnDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &TurnDataHolder::Send);
}

// ---- motor angle and servo

void MotorAngleDataHolder::Send(int id) {
  const int a = RandomRounded(angle_, angle2_);
  ZukiInterface::MotorAngleAction(id, elementNumber(), static_cast<int>(std::llabs(static_cast<long long>(a))), a > 0);
}

std::unique_ptr<ActionXml> MotorAngleDataHolder::CreateActionXml() const {
  return AngleRecord<MotorAngleActionXml>(elementNumber());
}

std::unique_ptr<StateMachine::Action> MotorAngleDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &MotorAngleDataHolder::Send);
}

void ServoDataHolder::Send(int id) { ZukiInterface::Zuki_1_1_SetServo(id, elementNumber(), RandomRounded(angle_, angle2_)); }

std::unique_ptr<ActionXml> ServoDataHolder::CreateActionXml() const { return AngleRecord<ServoActionXml>(elementNumber()); }

std::unique_ptr<StateMachine::Action> ServoDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &ServoDataHolder::Send);
}
