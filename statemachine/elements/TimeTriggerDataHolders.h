#pragma once
// Holders of the triggers decided in the app: "clock" fires at a time of day, "timer" a fixed or
// random time after its state was entered, "limiter" each time its state's actions are done, a
// limited number of times per run. They send nothing to the robot and are evaluated once a frame
// while their state is current; their records carry no element number. Defined in
// TimeTriggerKinds.cpp.
#include <string>

#include "statemachine/elements/KindHolder.h"

struct ClockFields {
  int hours = 0;    // 0 to 23
  int minutes = 0;  // 0 to 59
  void Visit(XmlFieldVisitor& v);
};
using ClockTriggerXml = KindRecord<TriggerXml, ClockFields, "ClockTriggerXml">;

struct TimerFields {
  int value = 0, value2 = 0;  // milliseconds; either end may be the larger
  void Visit(XmlFieldVisitor& v);
};
using TimerTriggerXml = KindRecord<TriggerXml, TimerFields, "TimerTriggerXml">;

struct LimiterFields {
  int limit = 0;
  void Visit(XmlFieldVisitor& v);
};
using LimiterTriggerXml = KindRecord<TriggerXml, LimiterFields, "LimiterTriggerXml">;

inline constexpr KindIndex kNoElement{.written = false, .reads = false};

class ClockTriggerDataHolder : public KindHolder<ClockTriggerXml, kNoElement> {
public:
  ClockTriggerDataHolder() { hours = 12; }
  // Fires while the device's local time is hours:minutes (and 2 s after that minute).
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  // A tile made from the dock starts at the device's current local time; one read from a record
  // keeps the record's time, also when it wakes only after the reading.
  void Awake() override;
  void Taken() override { fromRecord_ = true; }

private:
  bool fromRecord_ = false;
};

class TimerTriggerDataHolder : public KindHolder<TimerTriggerXml, kNoElement> {
public:
  TimerTriggerDataHolder() { value = value2 = 30000; }
  // Fires `value` ms (or a random time between `value` and `value2`) after its state was entered
  // and stays fired until the state is entered again.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

class LimiterTriggerDataHolder : public KindHolder<LimiterTriggerXml, kNoElement> {
public:
  LimiterTriggerDataHolder() { SetLimit(3); }
  int limit() const { return Fields::limit; }
  // Also sets the tile text to limit/limit.
  void SetLimit(int limit);
  // The tile's text: firings left, "/", the limit.
  std::string label;
  void ShowRemaining(int remain);

  // Fires when its state's actions are done, `limit` times per run; used up, it can no longer fire.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  void Taken() override { SetLimit(Fields::limit); }
};
