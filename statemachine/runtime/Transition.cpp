/*
 * Passes the calls of a running state on to the triggers it owns and folds their answers into one
 * result by the operator; the destructor disposes the triggers while they are still whole objects,
 * so derived versions of Dispose run.
 */
#include "statemachine/runtime/Transition.h"

namespace StateMachine {

Transition::Transition(int id, Operator op) : id_(id), op_(op) {}

Transition::~Transition() { Dispose(); }

void Transition::AddTrigger(std::unique_ptr<Trigger> trigger) {
  // Dropping null here lets the loops below dereference every entry unchecked.
  if (trigger) triggers_.push_back(std::move(trigger));
}

void Transition::Set() {
  for (auto& trigger : triggers_) trigger->Set(true);
}

void Transition::Leave() {
  for (auto& trigger : triggers_) trigger->Leave();
}

bool Transition::CheckTriggers() {
  bool result = op_ == Operator::And;
  for (auto& trigger : triggers_) {
    // Evaluated into a variable first, because && or || would skip the call once the result is
    // settled.
    const bool holds = trigger->CheckCondition();
    result = op_ == Operator::And ? (result && holds) : (result || holds);
  }
  return result;
}

bool Transition::HasPossibleTriggers() {
  for (auto& trigger : triggers_)
    if (trigger->IsPossible()) return true;
  return false;
}

void Transition::Dispose() {
  for (auto& trigger : triggers_) trigger->Dispose();
}

}  // namespace StateMachine
