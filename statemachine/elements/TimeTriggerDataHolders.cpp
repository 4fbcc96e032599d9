#include "statemachine/elements/TimeTriggerDataHolders.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "statemachine/elements/TriggerRecords.h"
#include "statemachine/runtime/State.h"

namespace {

// The device's local time of day in minutes (0 to 1439).
int LocalMinuteOfDay() {
  const engine::WallTime now = engine::WallClock::Now();
  const long long minutes = now.utcMilliseconds / 60000 + (now.utcMilliseconds % 60000 < 0 ? -1 : 0) + now.utcOffsetMinutes;
  return static_cast<int>(((minutes % 1440) + 1440) % 1440);
}

}  // namespace

// ---- clock

bool ClockTriggerDataHolder::StateMachineTrigger::CheckCondition() {
  if (const ClockTriggerDataHolder* holder = dh_.Get()) {
    const int now = LocalMinuteOfDay();
    if (now / 60 == holder->hours && now % 60 == holder->minutes) Done();
  }
  return Trigger::CheckCondition();
}

void ClockTriggerDataHolder::Awake() {
  if (fromRecord_) return;
  const int now = LocalMinuteOfDay();
  hours = now / 60;
  minutes = now % 60;
}

std::unique_ptr<TriggerXml> ClockTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<ClockTriggerXml>(0);
  record->hours = hours;
  record->minutes = minutes;
  return record;
}

void ClockTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  if (const auto* r = As<ClockTriggerXml>(xml)) {
    fromRecord_ = true;
    hours = r->hours;
    minutes = r->minutes;
  }
}

std::unique_ptr<StateMachine::Trigger> ClockTriggerDataHolder::GetStateMachineTrigger() {
  return std::make_unique<StateMachineTrigger>(this);
}

// ---- timer

void TimerTriggerDataHolder::StateMachineTrigger::Set(bool enter) {
  Highlight(false, false);
  if (!enter) return;  // the re-arm 2 s after firing leaves it fired
  const TimerTriggerDataHolder* holder = dh_.Get();
  const double a = holder ? holder->value / 1000.0 : 0.0;
  const double b = holder ? holder->value2 / 1000.0 : 0.0;
  const double lo = std::min(a, b), hi = std::max(a, b);
  target_ = engine::Time::FrameTime() + lo + engine::Random::Shared().Value() * (hi - lo);
  Reset();
}

bool TimerTriggerDataHolder::StateMachineTrigger::CheckCondition() {
  if (!done_ && engine::Time::FrameTime() >= target_) Done();
  return Trigger::CheckCondition();
}

std::unique_ptr<TriggerXml> TimerTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<TimerTriggerXml>(0);
  record->value = value;
  record->value2 = value2;
  return record;
}

void TimerTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  if (const auto* r = As<TimerTriggerXml>(xml)) {
    value = r->value;
    value2 = r->value2;
  }
}

std::unique_ptr<StateMachine::Trigger> TimerTriggerDataHolder::GetStateMachineTrigger() {
  return std::make_unique<StateMachineTrigger>(this);
}

// ---- limiter

LimiterTriggerDataHolder::StateMachineTrigger::StateMachineTrigger(LimiterTriggerDataHolder* holder)
    : dh_(holder), remain_(holder->limit()) {
  holder->ShowRemaining(remain_);
}

LimiterTriggerDataHolder::StateMachineTrigger::~StateMachineTrigger() { StateMachineTrigger::Dispose(); }

void LimiterTriggerDataHolder::StateMachineTrigger::Set(bool enter) {
  Highlight(false, false);
  if (enter) Reset();
}

bool LimiterTriggerDataHolder::StateMachineTrigger::CheckCondition() {
  if (!done_ && state() && state()->IsDone() && remain_ > 0) {
    --remain_;
    if (LimiterTriggerDataHolder* holder = dh_.Get()) holder->ShowRemaining(remain_);
    Done();
  }
  return Trigger::CheckCondition();
}

bool LimiterTriggerDataHolder::StateMachineTrigger::IsPossible() { return remain_ > 0; }

void LimiterTriggerDataHolder::StateMachineTrigger::Dispose() {
  if (disposed()) return;
  Trigger::Dispose();
  if (LimiterTriggerDataHolder* holder = dh_.Get()) holder->SetLimit(holder->limit());
}

void LimiterTriggerDataHolder::SetLimit(int limit) {
  limit_ = limit;
  ShowRemaining(limit);
}

void LimiterTriggerDataHolder::ShowRemaining(int remain) { label = std::to_string(remain) + "/" + std::to_string(limit_); }

std::unique_ptr<TriggerXml> LimiterTriggerDataHolder::CreateTriggerXml() const {
  auto record = NewRecord<LimiterTriggerXml>(0);
  record->limit = limit_;
  return record;
}

void LimiterTriggerDataHolder::ReadTriggerXml(const TriggerXml& xml) {
  if (const auto* r = As<LimiterTriggerXml>(xml)) SetLimit(r->limit);
}

std::unique_ptr<StateMachine::Trigger> LimiterTriggerDataHolder::GetStateMachineTrigger() {
  return std::make_unique<StateMachineTrigger>(this);
}
