#pragma once
// Holders of the accelerometer and line-tracker triggers, whose setters also choose the tile's
// icon. Each robot-side sensor kind arms the robot with one command carrying the trigger's id,
// the module (the tile's element number) and its condition; the robot watches the sensor and
// answers that id when the condition holds. Defined in SensorTriggerKinds.cpp, which also holds
// the other sensor triggers' holders.
#include "statemachine/elements/KindHolder.h"

struct AccelerometerFields {
  int condition = 0;
  void Visit(XmlFieldVisitor& v);
};
using AccelerometerTriggerXml = KindRecord<TriggerXml, AccelerometerFields, "AccelerometerTriggerXml">;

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
