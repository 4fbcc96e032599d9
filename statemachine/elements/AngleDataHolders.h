#pragma once
// Holders of "turn" (the whole robot on its drive motors), "motor angle" (one motor by an angle)
// and "servo" (one servo to a position). Each keeps an angle range; when the two ends differ the
// runtime draws a random angle inside it every time the state is entered.
#include <string>

#include "statemachine/elements/DataHolder.h"

// The fields shared by the three kinds.
class AngleDataHolder : public DataHolder {
public:
  int angle() const { return angle_; }
  int angle2() const { return angle2_; }
  // Each setter also refreshes the tile.
  void SetAngle(int angle);
  void SetAngle2(int angle);
  int speed() const { return speed_; }
  void SetSpeed(int speed) { speed_ = speed; }

  // The tile's text.
  std::string label;

  void ReadActionXml(const ActionXml& xml) override;

protected:
  template <class R>
  std::unique_ptr<ActionXml> AngleRecord(int index) const;
  virtual void RefreshTile();

  int angle_ = 0, angle2_ = 0;
  int speed_ = 100;
};

class TurnDataHolder : public AngleDataHolder {
public:
  enum class Icon { left, right };
  // Stored angles are the negative of what the panel shows: -45 is a turn of 45 shown as 45.
  TurnDataHolder();
  Icon icon = Icon::right;

  // Second generation: 0xAA with an accelerometer present, else 0xAC; first generation: 0xA6 with
  // the angle turned into a distance.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;

protected:
  void RefreshTile() override;
};

class MotorAngleDataHolder : public AngleDataHolder {
public:
  MotorAngleDataHolder() { RefreshTile(); }
  // 0x5B with this id (the speed is not sent).
  std::optional<StateMachine::ActionValue> CompileAction() const override;
  std::unique_ptr<ActionXml> CreateActionXml() const override;
};

class ServoDataHolder : public AngleDataHolder {
public:
  ServoDataHolder() { RefreshTile(); }
  // 0xA1 with this id (the speed is not sent).
  std::optional<StateMachine::ActionValue> CompileAction() const override;
  std::unique_ptr<ActionXml> CreateActionXml() const override;
};
