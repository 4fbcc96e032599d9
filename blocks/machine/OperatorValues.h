#pragma once
// Operator reporters. Each computes its result from its operands when it is prepared and gives
// that result until it is prepared again. Numbers are 32-bit floats.
#include "blocks/machine/Variable.h"

namespace ScratchMachine {

enum class BooleanBoolean1Operation { Not = 0 };
enum class BooleanBoolean2Operation { And = 0, Or = 1 };
enum class BooleanInteger2Operation { Equal = 0, Less = 1, Greater = 2 };
enum class IntegerInteger2Operation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Random = 4 };

class BooleanBoolean1Value : public Variable {
public:
  BooleanBoolean1Value(ScratchMachine::Machine& machine, Variable* v, BooleanBoolean1Operation operation)
      : Variable(machine, {v}), v(v), operation(operation) {}
  void Prepared(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }

private:
  Variable* v;
  [[maybe_unused]] BooleanBoolean1Operation operation;  // Not is the only one so far
  bool value = false;
};

class BooleanBoolean2Value : public Variable {
public:
  BooleanBoolean2Value(ScratchMachine::Machine& machine, Variable* l, Variable* r, BooleanBoolean2Operation operation)
      : Variable(machine, {l, r}), l(l), r(r), operation(operation) {}
  void Prepared(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }

private:
  Variable *l, *r;
  BooleanBoolean2Operation operation;
  bool value = false;
};

class BooleanInteger2Value : public Variable {
public:
  BooleanInteger2Value(ScratchMachine::Machine& machine, Variable* l, Variable* r, BooleanInteger2Operation operation)
      : Variable(machine, {l, r}), l(l), r(r), operation(operation) {}
  void Prepared(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }

private:
  Variable *l, *r;
  BooleanInteger2Operation operation;
  bool value = false;
};

class IntegerInteger2Value : public Variable {
public:
  IntegerInteger2Value(ScratchMachine::Machine& machine, Variable* l, Variable* r, IntegerInteger2Operation operation)
      : Variable(machine, {l, r}), l(l), r(r), operation(operation) {}
  void Prepared(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }

  // A whole number drawn uniformly between the operands, both included. When no whole number
  // lies between them (2.2 and 2.8) one of the two nearest (2 or 3) is drawn.
  static float RandomBetween(float a, float b);

private:
  Variable *l, *r;
  IntegerInteger2Operation operation;
  float value = 0;
};

}  // namespace ScratchMachine
