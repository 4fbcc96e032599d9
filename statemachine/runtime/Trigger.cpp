/*
 * Runs one trigger from arming to firing and back. Set arms it, then either the robot's answer or
 * the frame-by-frame CheckCondition calls Done, which stamps the frame time. CheckCondition keeps
 * answering true from that stamp until ResetPeriod has passed and then calls Set(false), where the
 * kinds part ways: some are cleared, others stay fired until the state is entered again. Dispose
 * ends the listening and returns the id.
 */
#include "statemachine/runtime/Trigger.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "statemachine/runtime/State.h"

namespace StateMachine {

// Floors to whole minutes, also for negative times: -1 ms divides to 0 and is corrected to -1. The
// double modulo wraps the offset into the day, so -30 becomes 1410, which is 23:30.
int LocalMinuteOfDay() {
  const engine::WallTime now = engine::WallClock::Now();
  const long long minutes = now.utcMilliseconds / 60000 + (now.utcMilliseconds % 60000 < 0 ? -1 : 0) + now.utcOffsetMinutes;
  return static_cast<int>(((minutes % 1440) + 1440) % 1440);
}

Trigger::Trigger(TriggerValue value, RobotPort& port) : id_(port.ids().Next()), value_(std::move(value)), port_(&port) {
  port_->ids().Hold(id_);
  if (const auto* limiter = std::get_if<when::Limiter>(&value_)) remain_ = limiter->limit;
  response_ = port_->OnActionResponse([this](std::uint8_t id, std::uint8_t status) { OnActionResponse(id, status); });
}

Trigger::~Trigger() {
  // The virtual Dispose of a derived kind has run already when the machine cleared it; here only
  // the base part can be done.
  Trigger::Dispose();
}

void Trigger::SetBehaviourTrigger(std::unique_ptr<TriggerTile> tile) {
  tile_ = std::move(tile);
  if (tile_ && std::holds_alternative<when::Limiter>(value_)) tile_->ShowRemaining(remain_);
}

void Trigger::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  // The robot's answer carries one byte, so the id is cut to a byte before comparing.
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
  if (const auto* clock = std::get_if<when::Clock>(&value_)) {
    const int now = LocalMinuteOfDay();
    // Without renew the first firing time stands, so the trigger is cleared after 2 s and fires
    // again on the next check if the minute still lasts.
    if ((clock->renew || !done_) && now / 60 == clock->hours && now % 60 == clock->minutes) Done();
  } else if (std::holds_alternative<when::Timer>(value_)) {
    if (!done_ && engine::Time::FrameTime() >= timerEnd_) Done();
  } else if (std::holds_alternative<when::Limiter>(value_)) {
    // The done_ test makes one entry of the state use up at most one firing, since a re-arm does
    // not clear a limiter.
    if (!done_ && state_ && state_->IsDone() && remain_ > 0) {
      --remain_;
      if (tile_) tile_->ShowRemaining(remain_);
      Done();
    }
  }
  if (done_) {
    Highlight(true, false);
    // For kinds that Set(false) clears, done_ is false again by the return below, so this frame
    // already answers false.
    if (engine::Time::FrameTime() - doneTime_ >= ResetPeriod) Set(false);
  }
  return done_;
}

bool Trigger::IsPossible() {
  if (std::holds_alternative<when::Limiter>(value_)) return remain_ > 0;
  return true;
}

void Trigger::Set(bool enter) {
  Highlight(false, false);
  if (const auto* timer = std::get_if<when::Timer>(&value_)) {
    if (enter) {
      // The bounds may come in either order: 5 and 2 give lo 2 and hi 5, and a random value of 0.5
      // then waits 3.5 s.
      const double lo = std::min(timer->fromSeconds, timer->toSeconds), hi = std::max(timer->fromSeconds, timer->toSeconds);
      timerEnd_ = engine::Time::FrameTime() + lo + (hi > lo ? engine::Random::Shared().Value() * (hi - lo) : 0.0);
    } else if (!timer->rearmClears) {
      return;  // the re-arm 2 s after firing leaves it fired
    }
    // A re-arm leaves timerEnd_ in the past, which is why a cleared timer fires on its next check.
    Reset();
    return;
  }
  if (std::holds_alternative<when::Limiter>(value_)) {
    // Entry clears the fired flag but not remain_, so the count runs on across entries.
    if (enter) Reset();
    return;
  }
  // Cleared before arming, so an answer to the new command cannot be wiped.
  Reset();
  Arm(value_, id_, *port_);
}

void Trigger::Leave() {
  if (tile_) tile_->DelayHighlight(1.0f);
}

void Trigger::Dispose() {
  // A second pass would release an id that another trigger may hold by then.
  if (disposed_) return;
  disposed_ = true;
  response_.Reset();
  port_->ids().Release(id_);
  // A disposed trigger no longer shows a state: a stopped or rebuilt run leaves no tile lit.
  Highlight(false, false);
  if (const auto* limiter = std::get_if<when::Limiter>(&value_))
    if (tile_) tile_->ShowRemaining(limiter->limit);
}

void Trigger::Highlight(bool on, bool animated) {
  if (tile_) tile_->Highlight(on, animated);
}

}  // namespace StateMachine
