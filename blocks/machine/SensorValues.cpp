#include "blocks/machine/SensorValues.h"

#include "blocks/machine/Machine.h"

namespace ScratchMachine {

SensorValue::SensorValue(ScratchMachine::Machine& machine, const SensorSource& source, int index, int awaited)
    : Variable(machine, {}), source(&source), i(index), value(source.initial) {
  subscription = source.listen(machine.Robot(), awaited, [this](int idx, RuntimeValue v) { Reading(idx, std::move(v)); });
}

void SensorValue::Prepare(Callback callback) {
  onPrepared = std::move(callback);
  source->request(Machine().Robot(), i);
}

void SensorValue::Reading(int index, RuntimeValue reading) {
  if (index != i) return;
  Interpreter::Guard guard(Machine().Interpreter());
  value = std::move(reading);
  Callback pending = std::move(onPrepared);
  onPrepared = nullptr;
  if (pending) pending();
}

void SensorValue::Dispose() {
  subscription.Reset();
  onPrepared = nullptr;
}

}  // namespace ScratchMachine
