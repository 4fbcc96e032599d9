/*
 * Keeps a loop's member order, pass count and arrows, and tells its caller whether another pass is
 * due.
 */
#include "statemachine/runtime/Loop.h"

#include <algorithm>

namespace StateMachine {

Loop::Loop(std::vector<int> members, int count, std::unique_ptr<Transition> transition)
    : members_(std::move(members)), count_(count), transition_(std::move(transition)) {}

Loop::~Loop() { Dispose(); }

void Loop::AddTransition(std::unique_ptr<Transition> transition) {
  if (transition) transitions_.push_back(std::move(transition));
}

// The pointers are borrowed, and an arrow added later is missing from lists already handed out.
std::vector<Transition*> Loop::SharedTransitions() const {
  std::vector<Transition*> shared;
  for (auto& t : transitions_) shared.push_back(t.get());
  return shared;
}

bool Loop::NextPass() {
  if (count_ <= 0) return true;  // endless: nothing to count
  // The pass just finished is the +1: with count_ 3, calls at passes_ 0 and 1 return true, the
  // call at 2 false.
  if (passes_ + 1 >= count_) return false;
  ++passes_;
  return true;
}

int Loop::IndexOf(int state) const {
  auto it = std::find(members_.begin(), members_.end(), state);
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

void Loop::Dispose() {
  if (transition_) transition_->Dispose();
  for (auto& t : transitions_) t->Dispose();
}

}  // namespace StateMachine
