#include "statemachine/runtime/Trigger.h"

#include "engine/core/Time.h"
#include "link/ZukiInterface.h"
#include "statemachine/runtime/Ids.h"

namespace StateMachine {

Trigger::Trigger(Callback trigger) : id_(IdCounter::Next()), trigger_(std::move(trigger)) {
  IdCounter::Hold(id_);
  response_ = ZukiInterface::ActionResponseEvent.Subscribe(
      [this](std::uint8_t id, std::uint8_t status) { OnActionResponse(id, status); });
}

Trigger::~Trigger() {
  // The virtual Dispose of a derived kind has run already when the machine cleared it; here only
  // the base part can be done.
  Trigger::Dispose();
}

void Trigger::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  if (status == 1 && id == static_cast<std::uint8_t>(id_)) Done();
}

void Trigger::Done() {
  done_ = true;
  doneTime_ = engine::Time::FrameTime();
}

void Trigger::Reset() {
  done_ = false;
  doneTime_ = -1;
}

bool Trigger::CheckCondition() {
  if (done_) {
    Highlight(true, false);
    if (engine::Time::FrameTime() - doneTime_ >= ResetPeriod) Set(false);
  }
  return done_;
}

bool Trigger::IsPossible() { return true; }

void Trigger::Set(bool enter) {
  Highlight(false, false);
  done_ = false;
  doneTime_ = -1;
  if (trigger_) trigger_(id_);
}

void Trigger::Leave() {
  if (tile_) tile_->DelayHighlight(1.0f);
}

void Trigger::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  response_.Reset();
  IdCounter::Release(id_);
}

void Trigger::Highlight(bool on, bool animated) {
  if (tile_) tile_->Highlight(on, animated);
}

}  // namespace StateMachine
