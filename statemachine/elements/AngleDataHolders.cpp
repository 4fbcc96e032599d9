/*
 * Keeps an angle range and a speed for three action kinds and turns them into a tile text, a saved
 * record and a command value. Angles from a file go through the setters, which end in the virtual
 * RefreshTile, so the tile follows the range; code that writes the fields directly, as the turn
 * constructor does, must call it itself.
 */
#include "statemachine/elements/AngleDataHolders.h"

#include <cstdlib>

#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"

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
  // A record of another class leaves the angles and the speed as they were.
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
  // Widened first, because the absolute value of the lowest int does not fit an int. A single -45
  // shows as "45", but a range keeps its signs: -30 and 60 give "-30:60".
  label = CommandValues::RangeText(angle_, angle2_, std::to_string(std::llabs(static_cast<long long>(angle_))));
  // The sum's sign tells which way the middle of the range points: -30 and 60 sum to 30, so left;
  // -45 and 45 sum to 0, so right.
  icon = static_cast<long long>(angle_) + angle2_ > 0 ? Icon::left : Icon::right;
}

// The angle is drawn, and the command chosen by the robot's generation, at the moment of sending.
std::optional<StateMachine::ActionValue> TurnDataHolder::CompileAction() const {
  return StateMachine::act::Turn{angle_, angle2_, speed_};
}

std::unique_ptr<ActionXml> TurnDataHolder::CreateActionXml() const { return AngleRecord<TurnActionXml>(0); }

// ---- motor angle and servo

std::optional<StateMachine::ActionValue> MotorAngleDataHolder::CompileAction() const {
  return StateMachine::act::MotorAngle{elementNumber(), angle_, angle2_};
}

std::unique_ptr<ActionXml> MotorAngleDataHolder::CreateActionXml() const {
  return AngleRecord<MotorAngleActionXml>(elementNumber());
}

std::optional<StateMachine::ActionValue> ServoDataHolder::CompileAction() const {
  return StateMachine::act::Servo{elementNumber(), angle_, angle2_, false};
}

std::unique_ptr<ActionXml> ServoDataHolder::CreateActionXml() const { return AngleRecord<ServoActionXml>(elementNumber()); }
