// The motion kinds: "motor", "drive", "turn", "motor angle", "servo" and "linetracker".
#include <cstdlib>

#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/MotionDataHolders.h"

namespace {

constexpr int kEndlessAbove = 100;  // distances past ±100 run without end

// The distance sent for a tile distance: tenths become units, past the limit the endless value.
int SentDistance(int distance) {
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  return magnitude > kEndlessAbove ? MoveDataHolder::MOTOR_MAX_DISTANCE : static_cast<int>(magnitude * 10);
}

using CommandValues::Sign;
using CommandValues::Times;

}  // namespace

// ---- motor

void MotorFields::Visit(XmlFieldVisitor& v) {
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("reverse", reverse);
}

MoveDataHolder::MoveDataHolder() {
  Fields::speed = 100;
  SetDistance(20);
}

void MoveDataHolder::SetDistance(int distance) {
  Fields::distance = distance;
  label = distance < -kEndlessAbove ? "-∞" : distance > kEndlessAbove ? "∞" : std::to_string(distance);
}

std::optional<StateMachine::ActionValue> MoveDataHolder::CompileAction() const {
  const int sign = Sign(Fields::distance);
  return StateMachine::act::Motor{elementNumber(), Times(Fields::speed, reverse ? -sign : sign), SentDistance(Fields::distance)};
}

// ---- drive

// The steering stands after the distance and speed, before the direction.
void DriveFields::Visit(XmlFieldVisitor& v) {
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("steering", steering);
  v.Field("reverse", reverse);
}

DriveDataHolder::DriveDataHolder() {
  Fields::speed = 100;
  SetDistance(20);
}

void DriveDataHolder::SetDistance(int distance) {
  Fields::distance = distance;
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  label = magnitude > kEndlessAbove ? "∞" : std::to_string(magnitude);
  RefreshPicture();
}

void DriveDataHolder::SetSteering(int steering) {
  Fields::steering = steering;
  RefreshPicture();
}

void DriveDataHolder::RefreshPicture() {
  const int steering = Fields::steering;
  const long long s = std::llabs(static_cast<long long>(steering));
  engine::Vector2 offset{0, 0};
  if (s <= 10) {
    icon = Picture::forward;
  } else if (s <= 60) {
    icon = Picture::rightHalf;
    offset = {-9, -11};
  } else {
    icon = Picture::rightFull;
    offset = {-18, -10};
  }
  // A steering of 0 mirrors the straight arrow as well; it looks the same.
  iconScale = {steering > 0 ? 1.0f : -1.0f, Fields::distance < 0 ? -1.0f : 1.0f};
  labelPosition = {steering < 0 ? -offset.x : offset.x, Fields::distance < 0 ? -offset.y : offset.y};
}

std::optional<StateMachine::ActionValue> DriveDataHolder::CompileAction() const {
  return StateMachine::act::Drive{reverse, Times(Fields::speed, Sign(Fields::distance)), SentDistance(Fields::distance), Fields::steering};
}

// ---- line tracker

void LinetrackerFields::Visit(XmlFieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("reverse", reverse);
  v.Field("kp", kp);
  v.Field("kd", kd);
}

LinetrackerDataHolder::LinetrackerDataHolder() {
  Fields::speed = 100;
  kp = kd = 0;
}

void LinetrackerDataHolder::Take(const Fields& saved) {
  const Fields before = *this;
  KindHolder::Take(saved);
  if (!kp) kp = before.kp;
  if (!kd) kd = before.kd;
}

std::optional<StateMachine::ActionValue> LinetrackerDataHolder::CompileAction() const {
  return StateMachine::act::LineFollow{elementNumber(), reverse, Fields::speed, kp.value_or(0), kd.value_or(0)};
}

// ---- the angle kinds

void AngleFields::Visit(XmlFieldVisitor& v) {
  v.Field("angle", angle);
  v.Field("angle2", angle2);
  v.Field("speed", speed);
}

void AngleDataHolder::SetAngle(int angle) {
  AngleFields::angle = angle;
  RefreshTile();
}

void AngleDataHolder::SetAngle2(int angle) {
  AngleFields::angle2 = angle;
  RefreshTile();
}

void AngleDataHolder::RefreshTile() { label = CommandValues::RangeText(angle(), angle2(), std::to_string(angle())); }

TurnDataHolder::TurnDataHolder() {
  AngleFields::angle = AngleFields::angle2 = -45;
  RefreshTile();
}

void TurnDataHolder::RefreshTile() {
  label = CommandValues::RangeText(angle(), angle2(), std::to_string(std::llabs(static_cast<long long>(angle()))));
  icon = static_cast<long long>(angle()) + angle2() > 0 ? Icon::left : Icon::right;
}

// The angle is drawn, and the command chosen by the robot's generation, at the moment of sending.
std::optional<StateMachine::ActionValue> TurnDataHolder::CompileAction() const {
  return StateMachine::act::Turn{angle(), angle2(), speed()};
}

std::optional<StateMachine::ActionValue> MotorAngleDataHolder::CompileAction() const {
  return StateMachine::act::MotorAngle{elementNumber(), angle(), angle2()};
}

std::optional<StateMachine::ActionValue> ServoDataHolder::CompileAction() const {
  return StateMachine::act::Servo{elementNumber(), angle(), angle2(), false};
}

// ---- rows

std::vector<KindEntry> smkinds::MotionKinds() {
  constexpr auto Motion = kit::Kind::Motion;
  constexpr auto Movement = DockGroup::Movement;
  return {
      ActionKind<MoveDataHolder>({.key = "motor", .sprite = "action_motor", .textKey = "kind.action.motor", .kind = Motion,
                                  .module = ModuleType::Motor, .dock = Movement}),
      ActionKind<DriveDataHolder>({.key = "drive", .sprite = "action_drive", .textKey = "kind.action.drive", .kind = Motion,
                                   .module = ModuleType::Motor, .dock = Movement, .need = TileNeed::Drive}),
      ActionKind<TurnDataHolder>({.key = "turn", .sprite = "action_turn", .textKey = "kind.action.turn", .kind = Motion,
                                  .module = ModuleType::Motor, .dock = Movement, .need = TileNeed::Drive}),
      ActionKind<MotorAngleDataHolder>({.key = "motor angle", .sprite = "action_motor_angle", .textKey = "kind.action.motor_angle",
                                        .kind = Motion, .module = ModuleType::Motor, .dock = Movement}),
      ActionKind<ServoDataHolder>({.key = "servo", .sprite = "action_servo", .textKey = "kind.action.servo", .kind = Motion,
                                   .module = ModuleType::Servo, .dock = Movement}),
      ActionKind<LinetrackerDataHolder>({.key = "linetracker", .sprite = "action_linetracker", .textKey = "kind.action.linetracker",
                                         .kind = Motion, .module = ModuleType::Linetracker, .dock = Movement,
                                         .need = TileNeed::Linetracker}),
  };
}
