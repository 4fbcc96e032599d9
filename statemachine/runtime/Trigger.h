#pragma once
// StateMachine::Trigger: one trigger of a transition, made from its compiled value. A sensor kind
// arms the robot through the port with the trigger's id and fires when the robot answers that id
// with status 1; the clock, timer and limiter kinds fire themselves on the frame clock.
// A fired trigger counts for less than ResetPeriod seconds of frame time, then is armed again.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "link/RobotPort.h"
#include "statemachine/runtime/TriggerValue.h"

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
  // A limiter's firings left in this run (its limit again once the run is over).
  virtual void ShowRemaining(int remain) { (void)remain; }
};

class Trigger {
public:
  static constexpr double ResetPeriod = 2.0;  // seconds

  // Takes the next free id and listens to the port's action responses until disposed. The port
  // must outlive the trigger.
  explicit Trigger(TriggerValue value = when::None{}, RobotPort& port = RobotPort::Current());
  virtual ~Trigger();
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;

  int id() const { return id_; }
  const TriggerValue& value() const { return value_; }
  bool IsDone() const { return done_; }
  // Frame time in seconds when the trigger fired; -1 while it has not.
  double doneTime() const { return doneTime_; }
  // A limiter's firings left in this run.
  int remain() const { return remain_; }

  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  // Fires now (app-side kinds).
  void Done();
  // Not fired, without arming.
  void Reset();

  // Once a frame while its state is current: decides the app-side kinds, lights the tile while
  // fired and re-arms 2 s after firing. Answers whether the trigger holds.
  virtual bool CheckCondition();
  // False once the trigger can no longer fire in this run (a used-up limiter).
  virtual bool IsPossible();
  // Arms the trigger: on entry of its state (`enter` true) and on every re-arm (false).
  virtual void Set(bool enter);
  // The state is left: the tile's highlight goes off a second later.
  void Leave();
  // Stops listening and gives the id back (a limiter's tile shows its limit again). Safe to call twice.
  virtual void Dispose();
  bool disposed() const { return disposed_; }

  // The runtime state whose actions the limiter watches; set by the builder (not owned: the state
  // owns the transition that owns this trigger, or is the loop member being run).
  State* state() const { return state_; }
  void SetState(State* state) { state_ = state; }

  // The tile lit while fired; may be none (the flow editor). A limiter shows its count on it.
  TriggerTile* behaviourTrigger() const { return tile_.get(); }
  void SetBehaviourTrigger(std::unique_ptr<TriggerTile> tile);

protected:
  void Highlight(bool on, bool animated);

  bool done_ = false;
  double doneTime_ = -1;

private:
  int id_;
  TriggerValue value_;
  RobotPort* port_;
  double timerEnd_ = 0;  // frame time in seconds a timer fires at
  int remain_ = 0;       // a limiter's firings left
  engine::Subscription response_;
  State* state_ = nullptr;
  std::unique_ptr<TriggerTile> tile_;
  bool disposed_ = false;
};

}  // namespace StateMachine
