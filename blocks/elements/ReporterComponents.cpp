#include "blocks/elements/ReporterComponents.h"

#include "blocks/machine/Machine.h"
#include "blocks/machine/SlotValues.h"
#include "engine/core/Log.h"

namespace {
// A slot that is missing from its block reads as its type's zero value.
template <class TSlot>
ScratchMachine::Variable* MissingSlot(ScratchMachine::Machine& machine);
template <>
ScratchMachine::Variable* MissingSlot<ScratchNumberVariable>(ScratchMachine::Machine& machine) {
  return machine.Make<ScratchMachine::NumberSlotValue>(machine, nullptr, 0.0f, -9999.0f, 9999.0f);
}
template <>
ScratchMachine::Variable* MissingSlot<ScratchBooleanVariable>(ScratchMachine::Machine& machine) {
  return machine.Make<ScratchMachine::BooleanSlotValue>(machine, nullptr, false);
}
}  // namespace

template <class TSlot, class TImp, class TOperation>
ScratchMachine::Variable* ScratchBinaryVariable<TSlot, TImp, TOperation>::Slot(const engine::Ref<TSlot>& slot,
                                                                              ScratchMachine::Machine& machine) {
  if (TSlot* s = slot.Get()) return s->GetVariable(machine);
  return MissingSlot<TSlot>(machine);
}
template class ScratchBinaryVariable<ScratchBooleanVariable, ScratchMachine::BooleanBoolean2Value,
                                     ScratchMachine::BooleanBoolean2Operation>;
template class ScratchBinaryVariable<ScratchNumberVariable, ScratchMachine::BooleanInteger2Value,
                                     ScratchMachine::BooleanInteger2Operation>;
template class ScratchBinaryVariable<ScratchNumberVariable, ScratchMachine::IntegerInteger2Value,
                                     ScratchMachine::IntegerInteger2Operation>;

int Selected(const engine::Ref<ScratchPopdown>& popdown) {
  ScratchPopdown* p = popdown.Get();
  return p ? p->selected : 0;
}

ScratchMachine::InputMap ValueInputs(const ScratchElement* element, ScratchMachine::Machine& machine) {
  ScratchMachine::InputMap map;
  if (element == nullptr) return map;
  for (auto& [name, source] : element->GetElements<ScratchMachine::IVariable>()) map.Add(name, source->GetVariable(machine));
  return map;
}

ScratchMachine::Variable* ScratchBooleanBoolean1Variable::GetVariable(ScratchMachine::Machine& machine) {
  ScratchBooleanVariable* slot = variable.Get();
  ScratchMachine::Variable* v = slot ? slot->GetVariable(machine) : MissingSlot<ScratchBooleanVariable>(machine);
  return machine.Make<VariableImp>(machine, v, operation);
}

ScratchMachine::Variable* ScratchBrightnessVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, Selected(index));
}
ScratchMachine::Variable* ScratchDistanceVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, Selected(index));
}
ScratchMachine::Variable* ScratchButtonPressedVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, Selected(index), Selected(action));
}
ScratchMachine::Variable* ScratchMotionSensorVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, Selected(index), Selected(action));
}
ScratchMachine::Variable* ScratchUserVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, name);
}
ScratchMachine::Variable* ScratchFunctionVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, name);
}
ScratchMachine::Variable* ScratchSimpleVariable::GetVariable(ScratchMachine::Machine& machine) {
  return machine.Make<VariableImp>(machine, ValueInputs(GetComponent<ScratchElement>(), machine), prepare, value);
}
