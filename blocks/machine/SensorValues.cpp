/*
 * Turns a request to the robot into a stored reading: Prepare sends it, and Reading filters
 * reports by module, stores the value and runs the waiting callback. A live source subscribes
 * once, in the constructor; a kept one subscribes at each Prepare.
 */
#include "blocks/machine/SensorValues.h"

#include "blocks/machine/Machine.h"

namespace ScratchMachine {

SensorValue::SensorValue(ScratchMachine::Machine& machine, const SensorSource& source, int index, int awaited,
                         std::shared_ptr<RuntimeValue> reading)
    : Variable(machine, {}), source(&source), i(index), awaited(awaited),
      value(reading ? std::move(reading) : std::make_shared<RuntimeValue>(source.initial)) {
  if (!source.kept) Listen();
}

void SensorValue::Listen() {
  subscription = source->listen(Machine().Robot(), awaited, [this](int idx, RuntimeValue v) { Reading(idx, std::move(v)); });
}

void SensorValue::Prepare(Callback callback) {
  onPrepared = std::move(callback);
  // Subscribing comes before the request, so a report delivered during the request call is not
  // missed.
  if (source->kept) Listen();
  source->request(Machine().Robot(), i);
}

void SensorValue::Reading(int index, RuntimeValue reading) {
  if (index != i) return;
  Interpreter::Guard guard(Machine().Interpreter());
  *value = std::move(reading);
  // A kept value hears nothing more until it is prepared again.
  if (source->kept) subscription.Reset();
  // The member is cleared before the call because the callback may prepare this value again and
  // store a new one.
  Callback pending = std::move(onPrepared);
  onPrepared = nullptr;
  if (pending) pending();
}

void SensorValue::Dispose() {
  subscription.Reset();
  onPrepared = nullptr;
}

}  // namespace ScratchMachine
