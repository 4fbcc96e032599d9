#pragma once
// SensorValue : Variable. The runtime of every sensor reporter: preparing one sends the request of
// its sensor kind for module `index`; the first reading of that module afterwards stores the value
// and releases the pending preparation. Readings that other parts of the app requested refresh the
// value too. Subscribed from construction until Dispose. What differs between sensor kinds (the
// request, the report and what a report reads as) is the kind's SensorSource, a row of the
// catalogue.
#include <functional>

#include "blocks/machine/Variable.h"
#include "engine/core/Event.h"
#include "link/RobotPort.h"

namespace ScratchMachine {

// How one sensor kind is read from the robot.
struct SensorSource {
  using Reading = std::function<void(int index, RuntimeValue value)>;
  // The value before the first reading.
  RuntimeValue initial;
  // Asks module `index` for a reading.
  void (*request)(RobotPort& robot, int index) = nullptr;
  // Subscribes `reading` to the kind's reports, each turned into a value; `awaited` is the state
  // a two-state sensor (button, motion) compares its report with.
  engine::Subscription (*listen)(RobotPort& robot, int awaited, Reading reading) = nullptr;
};

class SensorValue : public Variable {
public:
  // `source` is a catalogue row and outlives every run.
  SensorValue(ScratchMachine::Machine& machine, const SensorSource& source, int index, int awaited = 0);
  // Stores `onPrepared` (replacing one still pending) and sends the request.
  void Prepare(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }
  void Dispose() override;

private:
  // A reading arrived: for module `i`, store it and release the pending preparation.
  void Reading(int index, RuntimeValue reading);

  const SensorSource* source;
  int i;
  RuntimeValue value;
  Callback onPrepared;
  engine::Subscription subscription;
};

}  // namespace ScratchMachine
