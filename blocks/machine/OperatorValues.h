#pragma once
// OperatorValue : Variable. Every operator reporter: it computes its result from its operands
// (its inputs by part name) when it is prepared and gives that result until it is prepared again.
// What it computes is its kind's catalogue row. Numbers are 32-bit floats.
#include "blocks/machine/Variable.h"

namespace ScratchMachine {

class OperatorValue : public Variable {
public:
  // The result for the operands' prepared values.
  using Evaluate = RuntimeValue (*)(const InputMap& operands);

  OperatorValue(ScratchMachine::Machine& machine, InputMap operands, Evaluate evaluate)
      : Variable(machine, operands.Values()), operands(std::move(operands)), evaluate(evaluate) {}
  void Prepared(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }

  // A whole number drawn uniformly between `a` and `b`, both included. When no whole number lies
  // between them (2.2 and 2.8) one of the two nearest (2 or 3) is drawn.
  static float RandomBetween(float a, float b);

private:
  InputMap operands;
  Evaluate evaluate;
  RuntimeValue value;
};

}  // namespace ScratchMachine
