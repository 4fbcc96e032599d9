#pragma once
// The angle kinds: "turn" (the whole robot on its drive motors), "motor angle" (one motor by an
// angle) and "servo" (one servo to a position). Each keeps an angle range; when the two ends differ the
// runtime draws a random angle inside it every time the state is entered. Defined in MotionKinds.cpp,
// which also keeps the holders of "motor angle" and "servo" (AngleDataHolder is their face).
#include <string>

#include "statemachine/elements/KindHolder.h"

// The fields of the three kinds: an angle range and a speed.
struct AngleFields {
  int angle = 0, angle2 = 0, speed = 0;
  void Visit(XmlFieldVisitor& v);
};
using TurnActionXml = KindRecord<ActionXml, AngleFields, "TurnActionXml">;

// What the three holders share; the panels' angle dial edits any of them.
class AngleDataHolder : public DataHolder, public AngleFields {
public:
  int angle() const { return AngleFields::angle; }
  int angle2() const { return AngleFields::angle2; }
  // Each setter also refreshes the tile.
  void SetAngle(int angle);
  void SetAngle2(int angle);
  int speed() const { return AngleFields::speed; }
  void SetSpeed(int speed) { AngleFields::speed = speed; }

  // The tile's text.
  std::string label;

protected:
  AngleDataHolder() { AngleFields::speed = 100; }
  void Taken() override { RefreshTile(); }
  virtual void RefreshTile();
};

class TurnDataHolder : public KindHolder<TurnActionXml, KindIndex{.written = false}, AngleDataHolder> {
public:
  enum class Icon { left, right };
  // Stored angles are the negative of what the panel shows: -45 is a turn of 45 shown as 45.
  TurnDataHolder();
  Icon icon = Icon::right;

  // Second generation: 0xAA with an accelerometer present, else 0xAC; first generation: 0xA6 with
  // the angle turned into a distance.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  void RefreshTile() override;
};
