#pragma once
// Holders of the triggers decided in the app: "clock" fires at a time of day, "timer" a fixed or
// random time after its state was entered, "limiter" each time its state's actions are done, a
// limited number of times per run. They send nothing to the robot and are evaluated once a frame
// while their state is current; their records carry no element number. The clock's and the timer's
// holders live in TimeTriggerKinds.cpp; the limiter's is here, with the tile text it shows (the
// firings left of its limit).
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

class LimiterTriggerDataHolder : public KindHolder<LimiterTriggerXml, kNoElement> {
public:
  LimiterTriggerDataHolder() { SetLimit(3); }
  int limit() const { return Fields::limit; }
  // Also sets the tile text to limit/limit.
  void SetLimit(int limit);
  // The tile's text: firings left, "/", the limit.
  std::string label;
  void ShowRemaining(int remain) override;

  // Fires when its state's actions are done, `limit` times per run; used up, it can no longer fire.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  void Taken() override { SetLimit(Fields::limit); }
};
