#include "blocks/elements/ReporterComponents.h"

#include "blocks/machine/Machine.h"
#include "blocks/machine/SlotValues.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchMatrix.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <optional>

namespace {
// The value a field part shows now; nothing for a part that is no field (a label, a button).
std::optional<ScratchMachine::FieldValue> FieldOf(const engine::GameObject& part) {
  if (auto* animation = part.GetComponentInChildren<ScratchAnimation>(true)) return animation->Capture();
  if (auto* matrix = part.GetComponentInChildren<ScratchMatrix>(true)) return matrix->Capture();
  if (auto* drop = part.GetComponentInChildren<ScratchPopdown>(true))
    return ScratchMachine::Choice{drop->selected, drop->text(), !drop->values().empty()};
  return std::nullopt;
}

// A recipe that makes `T` of the captured `args` for each machine.
template <class T, class... A>
ScratchMachine::ValueRecipe Value(A... args) {
  return [=](ScratchMachine::Machine& m) -> ScratchMachine::Variable* { return m.Make<T>(m, args...); };
}
}  // namespace

int Selected(const engine::Ref<ScratchPopdown>& popdown) {
  ScratchPopdown* p = popdown.Get();
  return p ? p->selected : 0;
}

ScratchMachine::InputsRecipe CompileInputs(const ScratchElement* element, const std::vector<std::string>* values) {
  ScratchMachine::InputsRecipe inputs;
  if (element == nullptr) return inputs;
  for (const auto& [name, part] : element->Elements()) {
    if (!part) continue;
    // A slot first: a reporter plugged into it may carry drop-downs of its own.
    if (auto* source = part->gameObject()->GetComponentInChildren<ScratchMachine::IVariable>(true)) {
      if (!values || std::find(values->begin(), values->end(), name) != values->end()) inputs.AddValue(name, source->Compile());
    } else if (auto field = FieldOf(*part->gameObject())) {
      inputs.AddField(name, std::move(*field));
    }
  }
  return inputs;
}

ScratchMachine::ValueRecipe ScratchOperatorVariable::Compile() const {
  return [operands = CompileInputs(GetComponent<ScratchElement>()), evaluate = evaluate](ScratchMachine::Machine& m)
             -> ScratchMachine::Variable* { return m.Make<VariableImp>(m, operands.Build(m), evaluate); };
}

ScratchMachine::ValueRecipe ScratchSensorVariable::Compile() const {
  if (source == nullptr) {
    // Only the catalogue makes sensor reporters, always with their row: this one reads as nothing.
    engine::Log::Error("ScratchSensorVariable: no sensor source on \"" + gameObject()->name() + "\"");
    return Value<ScratchMachine::SimpleValue>(ScratchMachine::InputMap{}, nullptr, nullptr);
  }
  const auto* block = GetComponent<ScratchElement>();
  const auto selected = [block](std::string_view part) {
    const ScratchPopdown* drop = block ? block->GetElement<ScratchPopdown>(part) : nullptr;
    return drop ? drop->selected : 0;
  };
  if (source->kept && !reading_) reading_ = std::make_shared<ScratchMachine::RuntimeValue>(source->initial);
  return Value<VariableImp>(std::cref(*source), selected("index"), selected("action"), reading_);
}
ScratchMachine::ValueRecipe ScratchSimpleVariable::Compile() const {
  return [inputs = CompileInputs(GetComponent<ScratchElement>()), prepare = prepare,
          value = value](ScratchMachine::Machine& m) -> ScratchMachine::Variable* {
    return m.Make<VariableImp>(m, inputs.Build(m), prepare, value);
  };
}
