#pragma once
// SensorValue : Variable. The runtime of every sensor reporter: preparing one sends the request of
// its sensor kind for module `index`; the first reading of that module afterwards stores the value
// and releases the pending preparation. What differs between sensor kinds (the request, the report,
// what a report reads as and how long the value listens) is the kind's SensorSource, a row of the
// catalogue.
#include <functional>
#include <memory>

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
  // Subscribes `reading` to the kind's reports, each turned into a value; `awaited` is the entry of
  // the block's "action" drop-down (the state a two-state sensor compares its report with).
  engine::Subscription (*listen)(RobotPort& robot, int awaited, Reading reading) = nullptr;
  // Listening: a live value listens from construction until Dispose, so readings other parts of
  // the app requested refresh it too. A kept one listens only from each request to the reading that
  // answers it, and its value is the block's own: it outlives the run and starts the next run
  // where the last reading left it.
  bool kept = false;
};

class SensorValue : public Variable {
public:
  // `source` is a catalogue row and outlives every run. A kept source reads into `reading`, the
  // block's stored reading (one of the value's own when null).
  SensorValue(ScratchMachine::Machine& machine, const SensorSource& source, int index, int awaited = 0,
              std::shared_ptr<RuntimeValue> reading = nullptr);
  // Stores `onPrepared` (replacing one still pending) and sends the request.
  void Prepare(Callback onPrepared) override;
  RuntimeValue Value() override { return *value; }
  void Dispose() override;

private:
  // A reading arrived: for module `i`, store it and release the pending preparation.
  void Reading(int index, RuntimeValue reading);
  void Listen();

  const SensorSource* source;
  int i;
  int awaited;
  std::shared_ptr<RuntimeValue> value;
  Callback onPrepared;
  engine::Subscription subscription;
};

}  // namespace ScratchMachine
