/*
 * Carries the settings of the clock, timer and limiter triggers between their holders, their
 * stored records and the values the runtime evaluates. CreateTriggerXml and ReadTriggerXml mirror
 * each other field by field, and CompileTrigger builds the runtime value from the same fields. The
 * clock also takes the local time when it wakes, unless a record was read first.
 */
#include "statemachine/elements/TimeTriggerDataHolders.h"

#include "engine/core/Time.h"
#include "statemachine/elements/TriggerRecords.h"

namespace {

// The device's local time of day in minutes (0 to 1439).
int LocalMinuteOfDay() {
  const engine::WallTime now = engine::WallClock::Now();
  // Division truncates toward zero, so a negative remainder takes off one more minute to round
  // down: -1 ms gives minute -1, which wraps below to 1439 at offset 0.
  const long long minutes = now.utcMilliseconds / 60000 + (now.utcMilliseconds % 60000 < 0 ? -1 : 0) + now.utcOffsetMinutes;
  return static_cast<int>(((minutes % 1440) + 1440) % 1440);
}

}  // namespace

// ---- clock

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
    // Makes an Awake that runs after this read keep the record's time.
    fromRecord_ = true;
    hours = r->hours;
    minutes = r->minutes;
  }
}

std::optional<StateMachine::TriggerValue> ClockTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Clock{hours, minutes, true};
}

// ---- timer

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

std::optional<StateMachine::TriggerValue> TimerTriggerDataHolder::CompileTrigger() const {
  // Divides by 1000.0 to keep fractions: 1500 ms becomes 1.5 s.
  return StateMachine::when::Timer{value / 1000.0, value2 / 1000.0, false};
}

// ---- limiter

void LimiterTriggerDataHolder::SetLimit(int limit) {
  // Stored before ShowRemaining, which reads it for the label: a limit of 3 gives 3/3.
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

std::optional<StateMachine::TriggerValue> LimiterTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Limiter{limit_};
}
