#pragma once
// StateMachine::Loop: states run in order and repeated. The members are registered states; after
// the last member the loop goes back to the first while passes remain (a count of 0 or less
// repeats without end), then follows the loop's own arrows. The loop's trigger arrows are armed
// and evaluated in every member, so a trigger can leave the loop from any of them.
#include <memory>
#include <vector>

#include "statemachine/runtime/Transition.h"

namespace StateMachine {

class Loop {
public:
  // `members`: state ids in run order. `count`: passes through the members per entry into the
  // loop (0 or less: endless). `transition`: the loop's default arrow, taken after the last pass.
  Loop(std::vector<int> members, int count, std::unique_ptr<Transition> transition = nullptr);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // A trigger arrow of the loop, shared by every member.
  void AddTransition(std::unique_ptr<Transition> transition);

  const std::vector<int>& members() const { return members_; }
  int count() const { return count_; }
  Transition* DefaultTransition() const { return transition_.get(); }
  std::vector<Transition*> SharedTransitions() const;

  // Passes finished since the loop was last entered from outside.
  int passes() const { return passes_; }
  // Entered through an arrow: the passes start again.
  void Enter() { passes_ = 0; }
  // After the last member: true (and one more pass counted) when the members run again.
  bool NextPass();
  // Index of `state` among the members, or -1.
  int IndexOf(int state) const;
  void Dispose();

private:
  std::vector<int> members_;
  int count_;
  int passes_ = 0;
  std::unique_ptr<Transition> transition_;
  std::vector<std::unique_ptr<Transition>> transitions_;
};

}  // namespace StateMachine
