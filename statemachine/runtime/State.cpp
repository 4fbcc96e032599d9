/*
 * Runs one state from entry to exit: Perform arms the triggers and starts the actions,
 * CheckTriggers and IsDone are then polled, and Leave closes the arrows. Own and shared arrows go
 * through ForEachTransition, which stops as soon as the callback returns true.
 */
#include "statemachine/runtime/State.h"


namespace StateMachine {

State::State(std::unique_ptr<Transition> transition, RobotPort& port) : transition_(std::move(transition)), port_(&port) {}

State::~State() { Dispose(); }

void State::AddAction(std::unique_ptr<Action> action) {
  if (action) actions_.push_back(std::move(action));
}

void State::AddTransition(std::unique_ptr<Transition> transition) {
  if (transition) transitions_.push_back(std::move(transition));
}

template <class F>
void State::ForEachTransition(F&& f) {
  for (auto& t : transitions_)
    if (f(*t)) return;
  for (auto* t : shared_)
    if (f(*t)) return;
}

void State::Perform() {
  port_->SetRunCommand(0);
  // Loop arrows serve several members, so their triggers are pointed at the state being entered
  // before they are set.
  for (auto* shared : shared_)
    for (auto& trigger : shared->triggers()) trigger->SetState(this);
  ForEachTransition([](Transition& t) {
    t.Set();
    return false;
  });
  for (auto& action : actions_) {
    action->Reset();
    action->Perform();
  }
}

void State::Leave() {
  ForEachTransition([](Transition& t) {
    t.Leave();
    return false;
  });
}

bool State::IsDone() {
  for (auto& action : actions_)
    if (!action->IsDone()) return false;
  return true;
}

Transition* State::CheckTriggers() {
  Transition* found = nullptr;
  ForEachTransition([&](Transition& t) {
    if (t.CheckTriggers()) found = &t;
    return found != nullptr;
  });
  return found;
}

bool State::HasPossibleTriggerTransition() {
  bool possible = false;
  ForEachTransition([&](Transition& t) {
    // Overwriting is fine here, because the walk ends at the first true.
    possible = t.HasPossibleTriggers();
    return possible;
  });
  return possible;
}

// The shared arrows are left out, since the loop owns and disposes them.
void State::Dispose() {
  for (auto& action : actions_) action->Dispose();
  for (auto& t : transitions_) t->Dispose();
  if (transition_) transition_->Dispose();
}

}  // namespace StateMachine
