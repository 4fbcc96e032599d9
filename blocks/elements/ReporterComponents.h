#pragma once
// The kind components of reporter blocks: each sits on a reporter's object and compiles its
// runtime value (ScratchMachine values) from what the parts it holds show at Start.
#include <memory>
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

// Every operator reporter: its operands are the value parts of its block by part name;
// `evaluate` (the kind's catalogue row) computes the result.
class ScratchOperatorVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::OperatorValue;
  VariableImp::Evaluate evaluate = nullptr;
  ScratchMachine::ValueRecipe Compile() const override;
};

// Every sensor reporter: `source` (the kind's catalogue row) says how the robot is read; the
// drop-down part "index" selects the module, "action" (when the kind has one) the awaited state.
// A block of a kept source holds its stored reading, which every run of it reads and writes.
class ScratchSensorVariable : public engine::Component, public ScratchMachine::IVariable {
public:
  using VariableImp = ScratchMachine::SensorValue;
  const ScratchMachine::SensorSource* source = nullptr;
  ScratchMachine::ValueRecipe Compile() const override;

private:
  // Made with the first program built from the block, from the source's initial value.
  mutable std::shared_ptr<ScratchMachine::RuntimeValue> reading_;
};

// Generic reporter whose callbacks the catalogue sets (a global variable's and a function
// argument's reporter among them); its inputs are the value parts of its ScratchElement, by part name.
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
