#pragma once
// Holders of the triggers decided in the app: "clock" fires at a time of day, "timer" a fixed or
// random time after its state was entered, "limiter" each time its state's actions are done, a
// limited number of times per run. They send nothing to the robot and are evaluated once a frame
// while their state is current.
#include <string>

#include "statemachine/elements/DataHolder.h"

class ClockTriggerDataHolder : public DataHolder {
public:
  int hours = 12;   // 0 to 23
  int minutes = 0;  // 0 to 59

  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
  // Fires while the device's local time is hours:minutes (and 2 s after that minute).
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  // A tile made from the dock starts at the device's current local time; one read from a record
  // keeps the record's time, also when it wakes only after the reading.
  void Awake() override;

private:
  bool fromRecord_ = false;
};

class TimerTriggerDataHolder : public DataHolder {
public:
  int value = 30000;   // milliseconds
  int value2 = 30000;  // milliseconds; either end may be the larger

  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
  // Fires `value` ms (or a random time between `value` and `value2`) after its state was entered
  // and stays fired until the state is entered again.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

class LimiterTriggerDataHolder : public DataHolder {
public:
  LimiterTriggerDataHolder() { SetLimit(3); }
  int limit() const { return limit_; }
  // Also sets the tile text to limit/limit.
  void SetLimit(int limit);
  // The tile's text: firings left, "/", the limit.
  std::string label;
  void ShowRemaining(int remain);

  std::unique_ptr<TriggerXml> CreateTriggerXml() const override;
  void ReadTriggerXml(const TriggerXml& xml) override;
  // Fires when its state's actions are done, `limit` times per run; used up, it can no longer fire.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

private:
  int limit_ = 3;
};
