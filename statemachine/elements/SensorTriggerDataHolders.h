#pragma once
// Holders of the sensor triggers. Each robot-side kind arms the robot with one command carrying
// the trigger's id, the module (the tile's element number) and its condition; the robot watches
// the sensor and answers that id when the condition holds. "temperature" and "irsignal" can be
// placed and saved but make no runtime trigger (the robot has no such trigger). Defined in
// SensorTriggerKinds.cpp, which also holds the kinds no other file names ("sound", "pickup",
// "putdown", "movement", "irsignal").
#include <string>

#include "statemachine/elements/KindHolder.h"

// "light", "obstacle", "sound" and "temperature": a threshold and a comparison (0 less, 1 more).
struct ThresholdFields {
  int value = 0, comparison = 0;
  void Visit(XmlFieldVisitor& v);
};
using LightTriggerXml = KindRecord<TriggerXml, ThresholdFields, "LightTriggerXml">;
using ObstacleTriggerXml = KindRecord<TriggerXml, ThresholdFields, "ObstacleTriggerXml">;
using TemperatureTriggerXml = KindRecord<TriggerXml, ThresholdFields, "TemperatureTriggerXml">;

struct MotionFields {
  bool motion = false;
  void Visit(XmlFieldVisitor& v);
};
using MotionTriggerXml = KindRecord<TriggerXml, MotionFields, "MotionTriggerXml">;

struct AccelerometerFields {
  int condition = 0;
  void Visit(XmlFieldVisitor& v);
};
using AccelerometerTriggerXml = KindRecord<TriggerXml, AccelerometerFields, "AccelerometerTriggerXml">;

struct ClickedFields {
  int times = 0, eventType = 0;
  void Visit(XmlFieldVisitor& v);
};
using ClickedTriggerXml = KindRecord<TriggerXml, ClickedFields, "ClickedTriggerXml">;

struct LinetrackerTriggerFields {
  bool rising = false;
  void Visit(XmlFieldVisitor& v);
};
using LinetrackerTriggerXml = KindRecord<TriggerXml, LinetrackerTriggerFields, "LinetrackerTriggerXml">;

// The sensor trigger value of a kind on the tile's module.
class SensorTriggerDataHolder : public DataHolder {
protected:
  using Kind = StateMachine::when::Sensor::Kind;
  StateMachine::TriggerValue Sensor(Kind kind, int condition, int value = 0) const {
    return StateMachine::when::Sensor{kind, elementNumber(), condition, value};
  }
};

// The four threshold kinds; a comparison read from a file is taken as less (0) or more.
class ThresholdTriggerDataHolder : public SensorTriggerDataHolder, public ThresholdFields {
public:
  Trigger::Comparison comparison() const { return static_cast<Trigger::Comparison>(ThresholdFields::comparison); }
  void SetComparison(Trigger::Comparison comparison) { ThresholdFields::comparison = static_cast<int>(comparison); }
  int value() const { return ThresholdFields::value; }
  void SetValue(int value) { ThresholdFields::value = value; }

protected:
  ThresholdTriggerDataHolder(Trigger::Comparison comparison, int value) {
    SetComparison(comparison);
    SetValue(value);
  }
  void Taken() override;
};

class LightTriggerDataHolder : public KindHolder<LightTriggerXml, KindIndex{}, ThresholdTriggerDataHolder> {
public:
  LightTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 50) {}
  // The robot's raw level for the percentage: p / 100 = tanh(0.0007 r); 100 % is 65535.
  int commandValue() const;
  static int CommandValue(int percent);
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  // A threshold outside 0 to 100 percent (from a file) is clamped.
  void Taken() override;
};

class ObstacleTriggerDataHolder : public KindHolder<ObstacleTriggerXml, KindIndex{}, ThresholdTriggerDataHolder> {
public:
  ObstacleTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 50) {}  // centimetres
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

// Saved with index 0; only the threshold and comparison are read back.
class TemperatureTriggerDataHolder
    : public KindHolder<TemperatureTriggerXml, KindIndex{.written = false, .reads = false}, ThresholdTriggerDataHolder> {
public:
  TemperatureTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 0) {}  // degrees Celsius
};

class MotionTriggerDataHolder : public KindHolder<MotionTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  MotionTriggerDataHolder() { motion = true; }  // true: motion seen; false: no motion
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

class AccelerometerTriggerDataHolder : public KindHolder<AccelerometerTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  enum class Condition : int { PutDown = 0, PickUp = 1, Movement = 2 };
  AccelerometerTriggerDataHolder() { SetCondition(Condition::PickUp); }
  Condition condition() const { return static_cast<Condition>(Fields::condition); }
  // Also sets the tile's icon: picture number `condition`.
  void SetCondition(Condition condition);
  int icon = static_cast<int>(Condition::PickUp);

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  // A condition outside 0 to 2 (from a file) would pick no icon: it is taken as pick-up.
  void Taken() override;
};

// The record's "eventType" is the holder's `type`.
class ClickedTriggerDataHolder : public KindHolder<ClickedTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  enum class Type : int { Released = -1, Pressed = 0, Clicked = 1 };
  ClickedTriggerDataHolder() { times = 1; }  // clicks, for Clicked
  int type = static_cast<int>(Type::Clicked);

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  void Fill(Fields& saved) const override;
  void Take(const Fields& saved) override;
};

class LinetrackerTriggerDataHolder : public KindHolder<LinetrackerTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  enum class Icon { obstacle, noObstacle };
  bool rising() const { return Fields::rising; }
  // Also sets the tile's icon: obstacle for false, noObstacle for true.
  void SetRising(bool rising);
  Icon icon = Icon::obstacle;

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  void Taken() override { SetRising(Fields::rising); }
};
