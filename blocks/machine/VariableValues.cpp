/*
 * Runs supplied callbacks as a value: Prepare stores the waiter and reaches the prepare callback,
 * whose closing call to Prepared() releases it.
 */
#include "blocks/machine/VariableValues.h"

#include "blocks/machine/Machine.h"

namespace ScratchMachine {

void SimpleValue::Prepare(Callback callback) {
  onPrepared = callback;
  // The base holds no inputs here, so it calls Prepared(Callback) at once; inputs in the map are
  // prepared only if the prepare callback does it.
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
  // Emptying the member first makes a second call do nothing.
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

SimpleValue::ValueCallback SimpleValue::Global(std::string name) {
  return [name = std::move(name)](SimpleValue& self, const InputMap&) { return self.Machine().GetVariable(name); };
}

SimpleValue::ValueCallback SimpleValue::Argument(std::string name) {
  return [name = std::move(name)](SimpleValue& self, const InputMap&) { return self.Machine().GetLocalVariable(name); };
}

}  // namespace ScratchMachine
