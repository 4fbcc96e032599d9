#pragma once
// StateMachine::Trigger: one trigger of a transition. A robot-side kind gives a callback that
// sends its arming command with the trigger's id; it fires when the robot answers that id with
// status 1. App-side kinds (clock, timer, limiter) derive and fire themselves through Done().
// A fired trigger counts for less than ResetPeriod seconds of frame time, then is armed again.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace StateMachine {

class State;

// The editor's tile of a trigger, lit while the trigger is fired. Implemented by the editor with a
// weak handle to its tile, so a deleted tile is simply not lit.
class TriggerTile {
public:
  virtual ~TriggerTile() = default;
  virtual void Highlight(bool on, bool animated) = 0;
  // Switches the highlight off, animated, after `seconds` (a routine of the tile).
  virtual void DelayHighlight(float seconds) = 0;
};

class Trigger {
public:
  using Callback = std::function<void(int id)>;
  static constexpr double ResetPeriod = 2.0;  // seconds

  // Takes the next free id and listens to the robot's action responses until disposed.
  explicit Trigger(Callback trigger = {});
  virtual ~Trigger();
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;

  int id() const { return id_; }
  bool IsDone() const { return done_; }
  // Frame time in seconds when the trigger fired; -1 while it has not.
  double doneTime() const { return doneTime_; }

  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  // Fires now (app-side kinds).
  void Done();
  // Not fired, without arming.
  void Reset();

  // Once a frame while its state is current: lights the tile while fired and re-arms 2 s after
  // firing. Answers whether the trigger holds.
  virtual bool CheckCondition();
  // False once the trigger can no longer fire in this run (a used-up limiter).
  virtual bool IsPossible();
  // Arms the trigger: on entry of its state (`enter` true) and on every re-arm (false).
  virtual void Set(bool enter);
  // The state is left: the tile's highlight goes off a second later.
  void Leave();
  // Stops listening and gives the id back. Safe to call twice.
  virtual void Dispose();
  bool disposed() const { return disposed_; }

  // The runtime state whose actions the limiter watches; set by the builder (not owned: the state
  // owns the transition that owns this trigger, or is the loop member being run).
  State* state() const { return state_; }
  void SetState(State* state) { state_ = state; }

  // The tile lit while fired; may be none (the flow editor).
  TriggerTile* behaviourTrigger() const { return tile_.get(); }
  void SetBehaviourTrigger(std::unique_ptr<TriggerTile> tile) { tile_ = std::move(tile); }

protected:
  void Highlight(bool on, bool animated);

  bool done_ = false;
  double doneTime_ = -1;

private:
  int id_;
  Callback trigger_;
  engine::Subscription response_;
  State* state_ = nullptr;
  std::unique_ptr<TriggerTile> tile_;
  bool disposed_ = false;
};

}  // namespace StateMachine
