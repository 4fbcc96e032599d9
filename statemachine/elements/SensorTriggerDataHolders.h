#pragma once
// Holders of the sensor triggers. Each robot-side kind arms the robot with one command carrying
// the trigger's id, the module (the tile's element number) and its condition; the robot watches
// the sensor and answers that id when the condition holds. "temperature" and "irsignal" can be
// placed and saved but make no runtime trigger (the robot has no such trigger).
#include <string>

#include "statemachine/elements/DataHolder.h"

// "light", "obstacle", "sound", "temperature": a threshold and a comparison.
// The sensor trigger value of a kind on the tile's module.
class SensorTriggerDataHolder : public DataHolder {
protected:
  using Kind = StateMachine::when::Sensor::Kind;
  StateMachine::TriggerValue Sensor(Kind kind, int condition, int value = 0) const {
    return StateMachine::when::Sensor{kind, elementNumber(), condition, value};
  }
};

class ThresholdTriggerDataHolder : public SensorTriggerDataHolder {
public:
  Trigger::Comparison comparison() const { return comparison_; }
  void SetComparison(Trigger::Comparison comparison) { comparison_ = comparison; }
  int value() const { return value_; }
  void SetValue(int value) { value_ = value; }

  void ReadTriggerXml(const TriggerXml& xml) override;

protected:
  ThresholdTriggerDataHolder(Trigger::Comparison comparison, int value) : comparison_(comparison), value_(value) {}
  template <class R>
  std::unique_ptr<TriggerXml> Record(int index) const;

  Trigger::Comparison comparison_;
  int value_;
};

class LightTriggerDataHolder : public ThresholdTriggerDataHolder {
public:
  LightTriggerDataHolder() : ThresholdTriggerDataHolder(Trigger::Comparison::Less, 50) {}
  // The robot's raw level for the percentage: p / 100 = tanh(0.0007 r); 100 % is 65535.
  int commandValue() const;
  static int CommandValue(int percent);
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
};

class ObstacleTriggerDataHolder : public ThresholdTriggerDataHolder {
public:
  ObstacleTriggerDataHolder() : ThresholdTriggerDataHolder(Trigger::Comparison::Less, 50) {}  // centimetres
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
};

class SoundTriggerDataHolder : public ThresholdTriggerDataHolder {
public:
  SoundTriggerDataHolder() : ThresholdTriggerDataHolder(Trigger::Comparison::More, 22) {}  // decibels
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
};

class TemperatureTriggerDataHolder : public ThresholdTriggerDataHolder {
public:
  TemperatureTriggerDataHolder() : ThresholdTriggerDataHolder(Trigger::Comparison::Less, 0) {}  // degrees Celsius
  // Saved with index 0; only the threshold and comparison are read back.
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
};

class MotionTriggerDataHolder : public SensorTriggerDataHolder {
public:
  bool motion = true;  // true: motion seen; false: no motion
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
};

class AccelerometerTriggerDataHolder : public SensorTriggerDataHolder {
public:
  enum class Condition : int { PutDown = 0, PickUp = 1, Movement = 2 };
  Condition condition() const { return condition_; }
  // Also sets the tile's icon: picture number `condition`.
  void SetCondition(Condition condition);
  int icon = static_cast<int>(Condition::PickUp);

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;

private:
  Condition condition_ = Condition::PickUp;
};

// "pickup", "putdown", "movement": the accelerometer trigger with a fixed condition.
class FixedAccelerometerTriggerDataHolder : public SensorTriggerDataHolder {
public:
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  explicit FixedAccelerometerTriggerDataHolder(AccelerometerTriggerDataHolder::Condition condition) : condition_(condition) {}

private:
  AccelerometerTriggerDataHolder::Condition condition_;
};
class PickUpTriggerDataHolder : public FixedAccelerometerTriggerDataHolder {
public:
  PickUpTriggerDataHolder() : FixedAccelerometerTriggerDataHolder(AccelerometerTriggerDataHolder::Condition::PickUp) {}
};
class PutDownTriggerDataHolder : public FixedAccelerometerTriggerDataHolder {
public:
  PutDownTriggerDataHolder() : FixedAccelerometerTriggerDataHolder(AccelerometerTriggerDataHolder::Condition::PutDown) {}
};
class MovementTriggerDataHolder : public FixedAccelerometerTriggerDataHolder {
public:
  MovementTriggerDataHolder() : FixedAccelerometerTriggerDataHolder(AccelerometerTriggerDataHolder::Condition::Movement) {}
};

class ClickedTriggerDataHolder : public SensorTriggerDataHolder {
public:
  enum class Type : int { Released = -1, Pressed = 0, Clicked = 1 };
  int type = static_cast<int>(Type::Clicked);
  int times = 1;  // clicks, for Clicked

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
};

class LinetrackerTriggerDataHolder : public SensorTriggerDataHolder {
public:
  enum class Icon { obstacle, noObstacle };
  bool rising() const { return rising_; }
  // Also sets the tile's icon: obstacle for false, noObstacle for true.
  void SetRising(bool rising);
  Icon icon = Icon::obstacle;

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;

private:
  bool rising_ = false;
};

// "irsignal": no settings, no runtime trigger.
class IRTriggerDataHolder : public DataHolder {};
