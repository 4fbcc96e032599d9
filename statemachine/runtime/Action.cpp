#include "statemachine/runtime/Action.h"

#include "link/ZukiInterface.h"
#include "statemachine/runtime/Ids.h"

namespace StateMachine {

Action::Action(Callback action) : id_(IdCounter::Next()), action_(std::move(action)) {
  IdCounter::Hold(id_);
  response_ = ZukiInterface::ActionResponseEvent.Subscribe(
      [this](std::uint8_t id, std::uint8_t status) { OnActionResponse(id, status); });
}

Action::~Action() { Dispose(); }

void Action::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  if (status == 1 && id == static_cast<std::uint8_t>(id_)) done_ = true;
}

void Action::Reset() { done_ = false; }

void Action::Perform() {
  if (action_) action_(id_);
}

bool Action::IsDone() { return done_; }

void Action::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  response_.Reset();
  IdCounter::Release(id_);
}

}  // namespace StateMachine
