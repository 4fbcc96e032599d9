#pragma once
// Runtime values of the number, boolean and text slots of a block. A slot gives the value of
// the reporter plugged into it when there is one, else its own field, read once when the run
// was built.
#include <string>

#include "blocks/machine/Variable.h"

namespace ScratchMachine {

// A slot prepares only its plugged reporter; it has no base inputs.
class SlotValue : public Variable {
public:
  SlotValue(ScratchMachine::Machine& machine, Variable* next) : Variable(machine, {}), next(next) {}
  void Prepare(Callback onPrepared) override;

protected:
  Variable* next;
};

// Number slot: the reporter's number or the slot's own, held within [min, max]; NaN reads as min.
class NumberSlotValue : public SlotValue {
public:
  NumberSlotValue(ScratchMachine::Machine& machine, Variable* next, float value, float min, float max)
      : SlotValue(machine, next), value(value), min(min), max(max) {}
  RuntimeValue Value() override;
  float Number();

private:
  float value, min, max;
};

class BooleanSlotValue : public SlotValue {
public:
  BooleanSlotValue(ScratchMachine::Machine& machine, Variable* next, bool value)
      : SlotValue(machine, next), value(value) {}
  RuntimeValue Value() override;

private:
  bool value;
};

// Text slot: the reporter's value as text when it gives something, else the slot's own text.
class StringSlotValue : public SlotValue {
public:
  StringSlotValue(ScratchMachine::Machine& machine, Variable* next, std::string value)
      : SlotValue(machine, next), value(std::move(value)) {}
  RuntimeValue Value() override;

private:
  std::string value;
};

}  // namespace ScratchMachine
