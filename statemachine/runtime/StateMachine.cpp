/*
 * Steps a program of states and loops by polling the current state and moving along the arrow that
 * applies. Update picks the move, Finish settles what follows finished actions, and Switch,
 * EnterMember and Enter carry it out. While stepping_ is set, removed states and loops are parked
 * and the end callback is held back; AfterStep then deals with both, so code still running inside
 * a state never loses it.
 */
#include "statemachine/runtime/StateMachine.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace StateMachine {

StateMachine::StateMachine(RobotPort& port) : port_(&port) {}

StateMachine::~StateMachine() { Clear(); }

void StateMachine::Update() {
  if (!running_ || current_ == 0) return;
  State* state = GetState(current_);
  if (!state) return;  // a target without a registered state: wait there until stopped
  stepping_ = true;
  if (Transition* taken = state->CheckTriggers())
    Switch(taken->Id(), true, true);
  else if (state->IsDone())
    Finish(*state);
  stepping_ = false;
  AfterStep();
}

// For a loop member the loop decides and the state's own default arrow is not followed. Members 4
// and 7 with a count of 2 run 4, 7, 4, 7, and then the loop's default arrow is taken. With no
// arrow out, the program ends only if no trigger can still fire; otherwise the state stays current
// and is polled again.
void StateMachine::Finish(State& state) {
  if (Loop* loop = GetLoop(current_)) {
    const auto& members = loop->members();
    const int index = loop->IndexOf(current_);
    if (index + 1 < static_cast<int>(members.size()))
      EnterMember(members[static_cast<std::size_t>(index + 1)]);
    else if (loop->NextPass())
      EnterMember(members.front());
    else if (Transition* out = loop->DefaultTransition())
      Switch(out->Id(), true, true);
    else if (!state.HasPossibleTriggerTransition())
      Switch(0, true, true);
    return;
  }
  if (Transition* out = state.DefaultTransition())
    Switch(out->Id(), true, true);
  else if (!state.HasPossibleTriggerTransition())
    Switch(0, true, true);
}

void StateMachine::SwitchState(int state, bool alert) { Switch(state, alert, true); }

void StateMachine::Switch(int state, bool alert, bool entering) {
  if (state == current_) return;
  if (State* old = GetState(current_)) old->Leave();
  current_ = state;
  if (state == 0) {
    EndProgram();
    return;
  }
  // Steps between members pass false here, as resetting the passes each time would keep a counted
  // loop from ever finishing. An arrow into a member, even from the same loop, does restart the
  // count.
  if (entering)
    if (Loop* loop = GetLoop(state)) loop->Enter();
  State* next = GetState(state);
  if (!next) return;
  Enter(*next, state, alert);
}

// The next member of a loop; going round a one-member loop enters the same state again, which
// an arrow to the current state never does.
void StateMachine::EnterMember(int state) {
  if (state != current_) {
    Switch(state, true, false);
    return;
  }
  if (State* same = GetState(state)) {
    same->Leave();
    Enter(*same, state, true);
  }
}

void StateMachine::Enter(State& state, int id, bool alert) {
  // While stopped, a state is announced but not performed; Run performs it later.
  if (running_) state.Perform();
  if (alert) port_->AnnounceState(static_cast<std::uint8_t>(id));
}

// The end never starts anything: it stops the machine once and tells the host after the step.
void StateMachine::EndProgram() {
  const bool wasRunning = running_;
  running_ = false;
  if (!wasRunning) return;
  if (stepping_)
    endPending_ = true;
  else if (programEnded_)
    programEnded_();
}

// Expects stepping_ to be false already, so that a Clear made by the callback destroys at once.
// States are dropped before the loops whose arrows they point to.
void StateMachine::AfterStep() {
  retiredStates_.clear();
  retiredLoops_.clear();
  if (endPending_) {
    endPending_ = false;
    if (programEnded_) programEnded_();
  }
}

void StateMachine::Start(int start) {
  if (State* old = GetState(current_)) old->Leave();
  // With running_ off, Switch only announces the start state and Run then performs it, once.
  // Zeroing current_ gets past the early return in Switch when the start state was already
  // current.
  running_ = false;
  current_ = 0;
  Switch(start, true, true);
  Run();
}

void StateMachine::Run() {
  if (running_) return;
  running_ = true;
  if (State* state = GetState(current_)) state->Perform();
}

void StateMachine::Stop() { running_ = false; }

bool StateMachine::AddState(int id, std::unique_ptr<State> state) {
  if (id < 1 || id > 255) {
    engine::Log::Warning("State id " + std::to_string(id) + " is outside 1 to 255: the state is left out");
    return false;
  }
  if (!state) return false;
  auto& slot = states_[id];
  // A state replaced during a step may be the one whose method is still running, so it is kept
  // until AfterStep.
  if (slot && stepping_) retiredStates_.push_back(std::move(slot));
  slot = std::move(state);
  ShareLoopArrows(id);
  return true;
}

bool StateMachine::AddLoop(std::unique_ptr<Loop> loop) {
  if (!loop || loop->members().empty()) {
    engine::Log::Warning("A loop without members is left out");
    return false;
  }
  // All members are checked before anything is stored, so a refused loop leaves the machine
  // unchanged. The set catches a repeat within the list, such as 3, 5, 3.
  std::set<int> seen;
  for (int member : loop->members())
    if (loopOf_.count(member) || !seen.insert(member).second) {
      engine::Log::Warning("State " + std::to_string(member) + " is in a loop already: the loop is left out");
      return false;
    }
  Loop* added = loop.get();
  loops_.push_back(std::move(loop));
  for (int member : added->members()) {
    loopOf_[member] = added;
    ShareLoopArrows(member);
  }
  return true;
}

// Does nothing until both the state and its loop are registered. AddState and AddLoop both call
// it, so either may come first.
void StateMachine::ShareLoopArrows(int id) {
  State* state = GetState(id);
  Loop* loop = GetLoop(id);
  if (state && loop) state->ShareTransitions(loop->SharedTransitions());
}

State* StateMachine::GetState(int id) const {
  auto it = states_.find(id);
  return it == states_.end() ? nullptr : it->second.get();
}

Loop* StateMachine::GetLoop(int state) const {
  auto it = loopOf_.find(state);
  return it == loopOf_.end() ? nullptr : it->second;
}

void StateMachine::Clear() {
  loopOf_.clear();
  if (stepping_) {
    for (auto& [id, state] : states_) retiredStates_.push_back(std::move(state));
    for (auto& loop : loops_) retiredLoops_.push_back(std::move(loop));
  }
  // States go first: they hold the loops' arrows without owning them.
  states_.clear();
  loops_.clear();
}

}  // namespace StateMachine
