/*
 * Runs inner chains for loops, branches and function calls. Perform is reached both at the start
 * of a visit and after an inner chain ends, and flags in the visit state tell these apart, so they
 * are set before Run hands over control.
 */
#include "blocks/machine/ControlBlocks.h"

#include "blocks/machine/RobotInteger.h"
#include "engine/core/Log.h"

namespace ScratchMachine {

void LoopBlockImp::Perform() {
  auto& visit = Visit();
  // A loop of counted passes is prepared once, when it is entered; the machine comes back here
  // after each pass.
  if (rule->passes == nullptr || !visit.prepared) {
    Prepare();
    return;
  }
  // With 3 passes, Prepared runs the first; returns here count down to 2 and 1, each running
  // another, then to 0, which completes. Endless is tested first so that it is never decremented.
  if (visit.iterations != LoopRule::Endless && --visit.iterations <= 0)
    Performed();
  else
    Machine().Run(inner);
}

void LoopBlockImp::Prepared() {
  bool pass = false;
  if (rule->passes != nullptr) {
    auto& visit = Visit();
    visit.prepared = true;
    visit.iterations = rule->passes(map);
    pass = visit.iterations == LoopRule::Endless || visit.iterations > 0;
  } else {
    // Reached before every pass, since Perform prepares the inputs again when there is no pass
    // count.
    pass = rule->again != nullptr && rule->again(map);
  }
  if (pass && inner != nullptr)
    Machine().Run(inner);
  else
    Performed();
}

void IfElseBlockImp::Perform() {
  auto& visit = Visit();
  if (!visit.enter) {  // back from a branch
    Performed();
    return;
  }
  visit.enter = false;
  Prepare();
}

void IfElseBlockImp::Prepared() {
  Block* branch = ToBoolean(c->Value()) ? inner : inner2;
  if (branch != nullptr)
    Machine().Run(branch);
  else
    Performed();
}

void EmptyBlockImp::Perform() {
  engine::Log::Info("No \"Perform\" action, skipping");
  Performed();
}

void FunctionBlockImp::Enter() {
  auto& visit = Visit();
  visit.prepared = false;
  visit.executed = false;
}

void FunctionBlockImp::Perform() {
  if (Visit().prepared)
    Prepared();
  else
    Prepare();
}

void FunctionBlockImp::Prepared() {
  auto& visit = Visit();
  visit.prepared = true;
  auto& machine = Machine();
  // Second arrival, by way of Perform once the body has ended: the scope pushed below is closed
  // before the caller's chain goes on.
  if (visit.executed) {
    machine.PopLocal();
    machine.Release(body);
    Performed();
    return;
  }
  const BlockRecipe* definition = machine.Interpreter().Function(name);
  // Leaves before PushLocal, so there is no scope to close.
  if (definition == nullptr || !*definition) {
    Performed();
    return;
  }
  // Argument values are taken while the caller's scope is still in use.
  std::vector<RuntimeValue> values;
  values.reserve(arguments.Size());
  for (const auto& [name, input] : arguments) values.push_back(input->Value());
  machine.PushLocal();
  // Both loops walk `arguments` in the same order, so `n` pairs each value with its name.
  std::size_t n = 0;
  for (const auto& [name, input] : arguments) machine.SetLocalVariable(name, std::move(values[n++]));
  visit.executed = true;
  machine.Release(body);
  Block* chain = nullptr;
  {
    // Objects built inside these braces go to `body`; the scope closes before the chain runs.
    ScratchMachine::Machine::BuildScope scope(machine, body);
    chain = (*definition)(machine);
  }
  machine.Run(chain);
}

void FunctionBlockImp::Dispose() {
  // A call disposed in mid-body does not reach the release in Prepared.
  Machine().Release(body);
  Block::Dispose();
}

}  // namespace ScratchMachine
