#pragma once
// StateMachine::Action: one action of a runtime state, made from its compiled value. A robot kind
// sends its commands tagged with the action's id through the port when its state is entered and
// is done when the robot answers that id with status 1; the app-side kinds (act::Wait,
// act::Endless) decide on the frame clock alone.
#include <cstdint>

#include "engine/core/Event.h"
#include "link/RobotPort.h"
#include "statemachine/runtime/ActionValue.h"

namespace StateMachine {

class Action {
public:
  // Takes the next free id and listens to the port's action responses until disposed. The port
  // must outlive the action.
  explicit Action(ActionValue value = act::None{}, RobotPort& port = RobotPort::Current());
  virtual ~Action();
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  int id() const { return id_; }
  bool done() const { return done_; }
  const ActionValue& value() const { return value_; }

  // The robot answered `id` with `status`; only (own id, 1) counts.
  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  // Called on every entry of the state, before Perform: not done (a wait starts its time).
  virtual void Reset();
  // Sends the value's commands with this action's id.
  virtual void Perform();
  virtual bool IsDone();
  // Stops listening and gives the id back; later answers change nothing. Safe to call twice.
  void Dispose();
  bool disposed() const { return disposed_; }

protected:
  bool done_ = false;

private:
  int id_;
  ActionValue value_;
  RobotPort* port_;
  double waitUntil_ = -1;  // frame time in seconds a wait is done at; -1: never
  engine::Subscription response_;
  bool disposed_ = false;
};

}  // namespace StateMachine
