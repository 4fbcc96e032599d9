/*
 * Prepares a value's inputs side by side and continues when the last one reports: with three
 * inputs the count goes 3, 2, 1, 0 and done runs at 0.
 */
#include "blocks/machine/Variable.h"

#include <memory>

namespace ScratchMachine {

Variable::Variable(ScratchMachine::Machine& machine, std::vector<Variable*> inputs)
    : variables(std::move(inputs)), machine_(&machine) {}

void Variable::Prepare(Callback onPrepared) {
  PrepareAll(variables, [this, onPrepared = std::move(onPrepared)] { Prepared(onPrepared); });
}

void Variable::Prepared(Callback onPrepared) {
  if (onPrepared) onPrepared();
}

RuntimeValue Variable::Value() { return {}; }

void PrepareAll(const std::vector<Variable*>& inputs, std::function<void()> done) {
  if (inputs.empty()) {
    // With no inputs nothing would ever count down, so done has to run here.
    done();
    return;
  }
  // One countdown shared by every input; it fires exactly once, when it reaches zero.
  auto remaining = std::make_shared<std::size_t>(inputs.size());
  auto callback = [remaining, done = std::move(done)] {
    // A surplus report is dropped; otherwise the unsigned count would wrap below zero.
    if (*remaining == 0) return;
    if (--*remaining == 0) done();
  };
  for (Variable* input : inputs) input->Prepare(callback);
}

}  // namespace ScratchMachine
