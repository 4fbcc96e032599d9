#include "blocks/machine/VariableValues.h"

#include "blocks/machine/Machine.h"

namespace ScratchMachine {

RuntimeValue UserVariableValue::Value() { return Machine().GetVariable(name); }

RuntimeValue FunctionVariableValue::Value() { return Machine().GetLocalVariable(name); }

void SimpleValue::Prepare(Callback callback) {
  onPrepared = callback;
  Variable::Prepare(std::move(callback));
}

void SimpleValue::Prepared(Callback) {
  if (prepare) {
    prepare(*this, variables);
    return;
  }
  Prepared();
}

void SimpleValue::Prepared() {
  Callback pending = std::move(onPrepared);
  onPrepared = nullptr;
  if (pending) pending();
}

RuntimeValue SimpleValue::Value() { return value ? value(*this, variables) : RuntimeValue{}; }

SimpleValue::PrepareCallback SimpleValue::PrepareInputs() {
  return [](SimpleValue& self, const InputMap& inputs) {
    PrepareAll(inputs.Values(), [&self] { self.Prepared(); });
  };
}

}  // namespace ScratchMachine
