#pragma once
// Holders of "motor" (one motor for a distance) and "drive" (every drive motor, with steering on
// second-generation robots). Each sends one command tagged with the action's id; the robot answers
// when the move is over. Defined in MotionKinds.cpp, which also keeps the "linetracker" holder.
#include <optional>
#include <string>

#include "engine/core/Vector.h"
#include "statemachine/elements/KindHolder.h"

struct MotorFields {
  int distance = 0, speed = 0;
  bool reverse = false;
  void Visit(XmlFieldVisitor& v);
};
using MoveActionXml = KindRecord<ActionXml, MotorFields, "MoveActionXml">;

struct DriveFields : MotorFields {
  int steering = 0;
  void Visit(XmlFieldVisitor& v);
};
using DriveActionXml = KindRecord<ActionXml, DriveFields, "DriveActionXml">;

class MoveDataHolder : public KindHolder<MoveActionXml> {
public:
  static constexpr int MOTOR_MAX_DISTANCE = 65000;  // sent for an endless run

  MoveDataHolder();
  int distance() const { return Fields::distance; }
  // Also sets the tile text: "-∞" below -100, "∞" above 100, else the number.
  void SetDistance(int distance);
  int speed() const { return Fields::speed; }
  void SetSpeed(int speed) { Fields::speed = speed; }
  std::string label;

  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  void Taken() override { SetDistance(Fields::distance); }
};

// The drive uses every motor: its record carries no element number.
class DriveDataHolder : public KindHolder<DriveActionXml, KindIndex{.written = false, .reads = false}> {
public:
  static constexpr int MOTOR_MAX_DISTANCE = 65000;
  enum class Picture { forward, rightHalf, rightFull };

  DriveDataHolder();
  int distance() const { return Fields::distance; }
  // Also refreshes the tile: |distance|, or "∞" above 100, and the picture.
  void SetDistance(int distance);
  int speed() const { return Fields::speed; }
  void SetSpeed(int speed) { Fields::speed = speed; }
  int steering() const { return Fields::steering; }
  void SetSteering(int steering);

  // What the tile shows: its text, the arrow picture with its scale (mirrored for a left turn or
  // backwards) and the text's offset in tile units.
  std::string label;
  Picture icon = Picture::forward;
  engine::Vector2 iconScale{-1, 1};
  engine::Vector2 labelPosition{0, 0};

  // The masks, and whether the robot steers, are the robot's at the moment of sending.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  void Taken() override { SetDistance(Fields::distance); }

private:
  void RefreshPicture();
};
