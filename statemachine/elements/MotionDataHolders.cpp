/*
 * Turns the settings of the motor, drive and line tracker tiles into robot commands and XML
 * records, and reads such records back. The distance and steering setters keep the tile's text and
 * picture in step with the stored numbers, so reading a record puts its distance back through
 * SetDistance instead of writing the field alone. A compiled distance is a magnitude, and its
 * direction goes into the sign of the speed. The line tracker has no distance and passes its
 * values on unchanged.
 */
#include "statemachine/elements/MotionDataHolders.h"

#include <cstdlib>

#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"

namespace {

constexpr int kEndlessAbove = 100;  // distances past ±100 run without end

// The distance sent for a tile distance: tenths become units, past the limit the endless value.
int SentDistance(int distance) {
  // Widened first, because the absolute value of the lowest int does not fit an int. A tile
  // distance of -20 gives 200, 100 gives 1000 and 101 gives MOTOR_MAX_DISTANCE.
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  return magnitude > kEndlessAbove ? MoveDataHolder::MOTOR_MAX_DISTANCE : static_cast<int>(magnitude * 10);
}

using CommandValues::Sign;
using CommandValues::Times;

}  // namespace

// ---- motor

MoveDataHolder::MoveDataHolder() { SetDistance(20); }

void MoveDataHolder::SetDistance(int distance) {
  distance_ = distance;
  label = distance < -kEndlessAbove ? "-∞" : distance > kEndlessAbove ? "∞" : std::to_string(distance);
}

std::optional<StateMachine::ActionValue> MoveDataHolder::CompileAction() const {
  // reverse flips the direction once more, so a distance of -20 with reverse on ends as a positive
  // speed.
  const int speed = Times(speed_, reverse ? -Sign(distance_) : Sign(distance_));
  return StateMachine::act::Motor{elementNumber(), speed, SentDistance(distance_)};
}

std::unique_ptr<ActionXml> MoveDataHolder::CreateActionXml() const {
  auto record = NewRecord<MoveActionXml>();
  record->distance = distance_;
  record->speed = speed_;
  record->reverse = reverse;
  return record;
}

void MoveDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<MoveActionXml>(xml)) {
    SetDistance(r->distance);
    speed_ = r->speed;
    reverse = r->reverse;
  }
}


// ---- drive

DriveDataHolder::DriveDataHolder() { SetDistance(20); }

void DriveDataHolder::SetDistance(int distance) {
  distance_ = distance;
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  label = magnitude > kEndlessAbove ? "∞" : std::to_string(magnitude);
  RefreshPicture();
}

void DriveDataHolder::SetSteering(int steering) {
  steering_ = steering;
  RefreshPicture();
}

void DriveDataHolder::RefreshPicture() {
  const long long s = std::llabs(static_cast<long long>(steering_));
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
  iconScale = {steering_ > 0 ? 1.0f : -1.0f, distance_ < 0 ? -1.0f : 1.0f};
  labelPosition = {steering_ < 0 ? -offset.x : offset.x, distance_ < 0 ? -offset.y : offset.y};
}

// The masks, and whether the robot steers, are the robot's at the moment of sending.
std::optional<StateMachine::ActionValue> DriveDataHolder::CompileAction() const {
  // reverse goes out as a value of its own here, whereas the motor folds it into the speed's sign.
  return StateMachine::act::Drive{reverse, Times(speed_, Sign(distance_)), SentDistance(distance_), steering_};
}

std::unique_ptr<ActionXml> DriveDataHolder::CreateActionXml() const {
  auto record = NewRecord<DriveActionXml>(0);
  record->distance = distance_;
  record->speed = speed_;
  record->steering = steering_;
  record->reverse = reverse;
  return record;
}

// The drive uses every motor: the record's index is not taken.
void DriveDataHolder::ReadActionXml(const ActionXml& xml) {
  if (const auto* r = As<DriveActionXml>(xml)) {
    distance_ = r->distance;
    speed_ = r->speed;
    reverse = r->reverse;
    steering_ = r->steering;
    // Comes last, once steering_ is in place, because it also redraws the picture, which depends
    // on the steering.
    SetDistance(distance_);
  }
}


// ---- line tracker

std::optional<StateMachine::ActionValue> LinetrackerDataHolder::CompileAction() const {
  return StateMachine::act::LineFollow{elementNumber(), reverse, speed_, kp, kd};
}

std::unique_ptr<ActionXml> LinetrackerDataHolder::CreateActionXml() const {
  auto record = NewRecord<LinetrackerXml>();
  record->speed = speed_;
  record->reverse = reverse;
  record->kp = kp;
  record->kd = kd;
  return record;
}

void LinetrackerDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<LinetrackerXml>(xml)) {
    reverse = r->reverse;
    speed_ = r->speed;
    // A gain missing from the record keeps the holder's present value; a recorded 0 counts as
    // present and replaces it.
    if (r->kp) kp = *r->kp;
    if (r->kd) kd = *r->kd;
  }
}
