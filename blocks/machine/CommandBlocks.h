#pragma once
// Runtime blocks that send one robot action command carrying their id and complete on the
// robot's action response (status 1). Their Prepared reads the inputs and sends; every
// float-to-field conversion goes through RobotInteger.
#include "blocks/machine/Block.h"

namespace ScratchMachine {

// The fixed wheel argument of every drive, motor and gyro-assisted turn command the blocks send.
constexpr int DriveWheel = 89;

// Blink RGB LED `i`: colour r, g, b; `hz` blinks a second, `t` blinks. 0 Hz or less shines steadily.
class BlinkBlockImp : public Block {
public:
  BlinkBlockImp(ScratchMachine::Machine& m, Block* next, int i, Variable* r, Variable* g, Variable* b, Variable* hz, Variable* t)
      : Block(m, next, {r, g, b, hz, t}), i(i), r(r), g(g), b(b), hz(hz), t(t) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchBlinkBlock.BlockImp"; }

private:
  int i;
  Variable *r, *g, *b, *hz, *t;
};

// Shine RGB LED `i` for `s` seconds; 0 seconds sends nothing and completes at once.
class ShineBlockImp : public Block {
public:
  ShineBlockImp(ScratchMachine::Machine& m, Block* next, int i, Variable* r, Variable* g, Variable* b, Variable* s)
      : Block(m, next, {r, g, b, s}), i(i), r(r), g(g), b(b), s(s) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchShineBlock.BlockImp"; }

private:
  int i;
  Variable *r, *g, *b, *s;
};

// Drive motor `i` `d` cm (negative: backwards) at speed `s`.
class DriveBlockImp : public Block {
public:
  DriveBlockImp(ScratchMachine::Machine& m, Block* next, int i, Variable* d, Variable* s)
      : Block(m, next, {d, s}), i(i), d(d), s(s) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchDriveBlock.BlockImp"; }

private:
  int i;
  Variable *d, *s;
};

// Drive every present motor of the motor setup `d` cm at speed `s`.
class DriveAllBlockImp : public Block {
public:
  DriveAllBlockImp(ScratchMachine::Machine& m, Block* next, Variable* d, Variable* s)
      : Block(m, next, {d, s}), d(d), s(s) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchDriveAllBlock.BlockImp"; }

private:
  Variable *d, *s;
};

// Turn servo `i` to angle `a`.
class TurnBlockImp : public Block {
public:
  TurnBlockImp(ScratchMachine::Machine& m, Block* next, int i, Variable* a) : Block(m, next, {a}), i(i), a(a) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchTurnBlock.BlockImp"; }

private:
  int i;
  Variable* a;
};

// Turn the robot by `a` degrees at speed `s`: gyro-assisted with accelerometer `accelerometer`
// (>= 0), else as a drive of the distance that angle takes.
class TurnBodyBlockImp : public Block {
public:
  TurnBodyBlockImp(ScratchMachine::Machine& m, Block* next, Variable* a, Variable* s, int accelerometer)
      : Block(m, next, {a, s}), a(a), s(s), accelerometer(accelerometer) {}
  void Perform() override { Prepare(); }
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchTurnBodyBlock.BlockImp"; }

private:
  Variable *a, *s;
  int accelerometer;
};

// Play built-in sound `i`.
class PlaySoundBlockImp : public Block {
public:
  PlaySoundBlockImp(ScratchMachine::Machine& m, Block* next, int i) : Block(m, next, {}), i(i) {}
  void Perform() override;
  std::string_view ClassName() const override { return "ScratchPlaySoundBlock.BlockImp"; }

private:
  int i;
};

// Motor masks of the motor setup over the present motors: bit `index` of `motors` for every
// Left or Right motor, and of `reverse` for every Right motor.
struct MotorMasks {
  int motors = 0;
  int reverse = 0;
};
MotorMasks MotorSetupMasks(const RobotPort& robot);

}  // namespace ScratchMachine
