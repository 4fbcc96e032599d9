#pragma once
// StateMachine::Action: one action of a runtime state. A command-sending kind gives a callback
// that sends its robot command tagged with the id it is given; the action is done when the robot
// answers that id with status 1. App-side kinds (standby, notification) derive and decide alone.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace StateMachine {

class Action {
public:
  using Callback = std::function<void(int id)>;

  // Takes the next free id and listens to the robot's action responses until disposed.
  explicit Action(Callback action = {});
  virtual ~Action();
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  int id() const { return id_; }
  bool done() const { return done_; }

  // The robot answered `id` with `status`; only (own id, 1) counts.
  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  // Called on every entry of the state, before Perform: not done.
  virtual void Reset();
  // Sends the kind's command with this action's id (nothing without a callback).
  virtual void Perform();
  virtual bool IsDone();
  // Stops listening and gives the id back; later answers change nothing. Safe to call twice.
  void Dispose();
  bool disposed() const { return disposed_; }

protected:
  bool done_ = false;

private:
  int id_;
  Callback action_;
  engine::Subscription response_;
  bool disposed_ = false;
};

}  // namespace StateMachine
