#pragma once
// StateMachine::State: one runtime state: its actions, its trigger transitions and its default
// transition. A loop member also evaluates the loop's arrows, which the loop owns and shares.
#include <memory>
#include <vector>

#include "link/RobotPort.h"
#include "statemachine/runtime/Action.h"
#include "statemachine/runtime/Transition.h"

namespace StateMachine {

class State {
public:
  // `transition` is the default, taken once every action is done; may be none. Never changed.
  // `port` receives the run command on entry and must outlive the state.
  explicit State(std::unique_ptr<Transition> transition = nullptr, RobotPort& port = RobotPort::Current());
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void AddAction(std::unique_ptr<Action> action);
  void AddTransition(std::unique_ptr<Transition> transition);

  Transition* DefaultTransition() const { return transition_.get(); }
  const std::vector<std::unique_ptr<Action>>& actions() const { return actions_; }
  const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitions_; }

  // Entering: run command 0, then every trigger is armed (own arrows, then shared loop arrows),
  // then every action is reset and performed, each in list order.
  void Perform();
  void Leave();
  // Every action is done (a state without actions is).
  bool IsDone();
  // The first transition, in order, whose triggers hold; later ones are not evaluated.
  Transition* CheckTriggers();
  bool HasPossibleTriggerTransition();
  void Dispose();

  // The arrows of the loop this state belongs to, evaluated after its own (not owned).
  void ShareTransitions(std::vector<Transition*> shared) { shared_ = std::move(shared); }

private:
  template <class F>
  void ForEachTransition(F&& f);

  std::vector<std::unique_ptr<Action>> actions_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  std::unique_ptr<Transition> transition_;
  std::vector<Transition*> shared_;
  RobotPort* port_;
};

}  // namespace StateMachine
