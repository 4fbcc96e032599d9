#pragma once
// Holders of "motor" (one motor for a distance), "drive" (every drive motor, with steering on
// second-generation robots) and "linetracker" (follow a line). Each sends one command tagged with
// the action's id; the robot answers when the move is over.
#include <string>

#include "engine/core/Vector.h"
#include "statemachine/elements/DataHolder.h"

class MoveDataHolder : public DataHolder {
public:
  static constexpr int MOTOR_MAX_DISTANCE = 65000;  // sent for an endless run

  MoveDataHolder();
  int distance() const { return distance_; }
  // Also sets the tile text: "-∞" below -100, "∞" above 100, else the number.
  void SetDistance(int distance);
  int speed() const { return speed_; }
  void SetSpeed(int speed) { speed_ = speed; }
  bool reverse = false;
  std::string label;


  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
  // act::Motor / act::Drive / act::LineFollow.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

private:
  int distance_ = 0;
  int speed_ = 100;
};

class DriveDataHolder : public DataHolder {
public:
  static constexpr int MOTOR_MAX_DISTANCE = 65000;
  enum class Picture { forward, rightHalf, rightFull };

  DriveDataHolder();
  int distance() const { return distance_; }
  // Also refreshes the tile: |distance|, or "∞" above 100, and the picture.
  void SetDistance(int distance);
  int speed() const { return speed_; }
  void SetSpeed(int speed) { speed_ = speed; }
  int steering() const { return steering_; }
  void SetSteering(int steering);
  bool reverse = false;

  // What the tile shows: its text, the arrow picture with its scale (mirrored for a left turn or
  // backwards) and the text's offset in tile units.
  std::string label;
  Picture icon = Picture::forward;
  engine::Vector2 iconScale{-1, 1};
  engine::Vector2 labelPosition{0, 0};


  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
  // act::Motor / act::Drive / act::LineFollow.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

private:
  void RefreshPicture();

  int distance_ = 0;
  int speed_ = 100;
  int steering_ = 0;
};

class LinetrackerDataHolder : public DataHolder {
public:
  int speed() const { return speed_; }
  void SetSpeed(int speed) { speed_ = speed; }
  // The follower's gains; they come with the tile's template and are saved with the project.
  int kp = 0, kd = 0;
  bool reverse = false;


  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
  // act::Motor / act::Drive / act::LineFollow.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

private:
  int speed_ = 100;
};
