// The triggers decided in the app: "clock", "timer" and "limiter".
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"

// ---- clock

void ClockFields::Visit(XmlFieldVisitor& v) {
  v.Field("hours", hours);
  v.Field("minutes", minutes);
}

void ClockTriggerDataHolder::Awake() {
  if (fromRecord_) return;
  const int now = StateMachine::LocalMinuteOfDay();
  hours = now / 60;
  minutes = now % 60;
}

std::optional<StateMachine::TriggerValue> ClockTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Clock{hours, minutes, true};
}

// ---- timer

void TimerFields::Visit(XmlFieldVisitor& v) {
  v.Field("value", value);
  v.Field("value2", value2);
}

std::optional<StateMachine::TriggerValue> TimerTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Timer{value / 1000.0, value2 / 1000.0, false};
}

// ---- limiter

void LimiterFields::Visit(XmlFieldVisitor& v) { v.Field("limit", limit); }

void LimiterTriggerDataHolder::SetLimit(int limit) {
  Fields::limit = limit;
  ShowRemaining(limit);
}

void LimiterTriggerDataHolder::ShowRemaining(int remain) { label = std::to_string(remain) + "/" + std::to_string(limit()); }

std::optional<StateMachine::TriggerValue> LimiterTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Limiter{limit()};
}

// ---- rows

std::vector<KindEntry> smkinds::TimeTriggerKinds() {
  constexpr auto Time = kit::Kind::Time;
  return {
      TriggerKind<ClockTriggerDataHolder>({.key = "clock", .sprite = "trigger_clock", .textKey = "kind.trigger.clock", .kind = Time, .dock = DockGroup::Time}),
      TriggerKind<TimerTriggerDataHolder>({.key = "timer", .sprite = "trigger_timer", .textKey = "kind.trigger.timer", .kind = Time, .dock = DockGroup::Time}),
      TriggerKind<LimiterTriggerDataHolder>({.key = "limiter", .sprite = "trigger_limiter", .textKey = "kind.trigger.limiter", .kind = Time,
                                             .dock = DockGroup::Time}),
  };
}
