/*
 * Runs one compiled action: it takes an id and listens to the port, sends on Perform, and is done
 * on the robot's answer or, for a wait, by the frame clock.
 */
#include "statemachine/runtime/Action.h"

#include "engine/core/Time.h"

namespace StateMachine {

Action::Action(ActionValue value, RobotPort& port) : id_(port.ids().Next()), value_(std::move(value)), port_(&port) {
  port_->ids().Hold(id_);
  response_ = port_->OnActionResponse([this](std::uint8_t id, std::uint8_t status) { OnActionResponse(id, status); });
}

Action::~Action() { Dispose(); }

void Action::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  // Answers carry a one-byte id, so the own id is narrowed to match: 258 answers to 2.
  if (status == 1 && id == static_cast<std::uint8_t>(id_)) done_ = true;
}

void Action::Reset() {
  if (const auto* wait = std::get_if<act::Wait>(&value_))
    waitUntil_ = wait->endless ? -1 : engine::Time::FrameTime() + wait->seconds;
  done_ = false;
}

void Action::Perform() { Send(value_, id_, *port_); }

bool Action::IsDone() {
  if (std::holds_alternative<act::Endless>(value_)) return false;
  if (std::holds_alternative<act::Wait>(value_)) {
    if (waitUntil_ < 0) return false;
    if (engine::Time::FrameTime() >= waitUntil_) done_ = true;
  }
  return done_;
}

void Action::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Listening ends before the id is released, so an answer meant for its next holder cannot reach
  // this action.
  response_.Reset();
  port_->ids().Release(id_);
}

}  // namespace StateMachine
