#pragma once
// StateMachine::Transition: an arrow of a runtime state to the state `Id()` (0 ends the program).
// A trigger transition holds when its triggers hold, all of them (And) or any (Or); the default
// transition of a state carries no triggers and is taken when the state's actions are done.
#include <memory>
#include <vector>

#include "statemachine/runtime/Trigger.h"

namespace StateMachine {

class Transition {
public:
  enum class Operator { And = 0, Or = 1 };

  Transition(int id, Operator op);
  ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  int Id() const { return id_; }
  Operator op() const { return op_; }

  void AddTrigger(std::unique_ptr<Trigger> trigger);
  bool HasTriggers() const { return !triggers_.empty(); }
  const std::vector<std::unique_ptr<Trigger>>& triggers() const { return triggers_; }

  // Arms every trigger (the state is entered).
  void Set();
  void Leave();
  // Evaluates every trigger, with no short cut, so each gets its highlight and re-arm check.
  // True for And with no triggers; builders never register such a transition.
  bool CheckTriggers();
  // Some trigger can still fire.
  bool HasPossibleTriggers();
  void Dispose();

private:
  int id_;
  Operator op_;
  std::vector<std::unique_ptr<Trigger>> triggers_;
};

}  // namespace StateMachine
