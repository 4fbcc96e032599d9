#pragma once
// The kind components of reporter blocks: each sits on a reporter's object and compiles its
// runtime value (ScratchMachine values) from what the parts it holds show at Start.
#include <string>
#include <vector>

#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/machine/IBlock.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/OperatorValues.h"
#include "blocks/machine/SensorValues.h"
#include "blocks/machine/VariableValues.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Operators over one boolean slot.
class ScratchBooleanBoolean1Variable : public engine::Component, public ScratchMachine::IVariable {
public:
  using Operation = ScratchMachine::BooleanBoolean1Operation;
  using VariableImp = ScratchMachine::BooleanBoolean1Value;
  engine::Ref<ScratchBooleanVariable> variable;
  Operation operation = Operation::Not;
  ScratchMachine::ValueRecipe Compile() const override;
};

// Operators over two slots of type TSlot giving a value of type TImp.
template <class TSlot, class TImp, class TOperation>
class ScratchBinaryVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using Operation = TOperation;
  using VariableImp = TImp;
  engine::Ref<TSlot> left, right;
  Operation operation{};
  ScratchMachine::ValueRecipe Compile() const override {
    return [l = Slot(left), r = Slot(right), op = operation](ScratchMachine::Machine& machine) -> ScratchMachine::Variable* {
      ScratchMachine::Variable* lv = l(machine);
      ScratchMachine::Variable* rv = r(machine);
      return machine.Make<TImp>(machine, lv, rv, op);
    };
  }

private:
  static ScratchMachine::ValueRecipe Slot(const engine::Ref<TSlot>& slot);
};

class ScratchBooleanBoolean2Variable
    : public ScratchBinaryVariable<ScratchBooleanVariable, ScratchMachine::BooleanBoolean2Value,
                                   ScratchMachine::BooleanBoolean2Operation> {};
class ScratchBooleanInteger2Variable
    : public ScratchBinaryVariable<ScratchNumberVariable, ScratchMachine::BooleanInteger2Value,
                                   ScratchMachine::BooleanInteger2Operation> {};
class ScratchIntegerInteger2Variable
    : public ScratchBinaryVariable<ScratchNumberVariable, ScratchMachine::IntegerInteger2Value,
                                   ScratchMachine::IntegerInteger2Operation> {};

// Every sensor reporter: `source` (the kind's catalogue row) says how the robot is read; the
// drop-down part "index" selects the module, "action" (when the kind has one) the awaited state.
class ScratchSensorVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::SensorValue;
  const ScratchMachine::SensorSource* source = nullptr;
  ScratchMachine::ValueRecipe Compile() const override;
};

// A global variable's reporter.
class ScratchUserVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::UserVariableValue;
  std::string name;
  ScratchMachine::ValueRecipe Compile() const override;
};

// A function argument's reporter.
class ScratchFunctionVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::FunctionVariableValue;
  std::string name;
  ScratchMachine::ValueRecipe Compile() const override;
};

// Generic reporter whose callbacks the catalogue sets; its inputs are the value parts of its
// ScratchElement, by part name.
class ScratchSimpleVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::SimpleValue;
  VariableImp::PrepareCallback prepare;
  VariableImp::ValueCallback value;
  ScratchMachine::ValueRecipe Compile() const override;
};

// The inputs of `element` as they stand: the recipe of every part that holds a value element and
// the value of every field part (drop-down, picture, animation), by part name. With `values`, only
// the value parts of those names are taken.
ScratchMachine::InputsRecipe CompileInputs(const ScratchElement* element, const std::vector<std::string>* values = nullptr);
// The selected index of a drop-down part, 0 when the part is missing.
int Selected(const engine::Ref<ScratchPopdown>& popdown);
