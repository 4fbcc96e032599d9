#include "blocks/machine/SensorValues.h"

#include "blocks/machine/Machine.h"

namespace ScratchMachine {

void SensorValue::Prepare(Callback callback) {
  onPrepared = std::move(callback);
  Request();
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

BrightnessValue::BrightnessValue(ScratchMachine::Machine& machine, int index) : SensorValue(machine, index) {
  value = 0.0f;
  subscription = machine.Robot().OnLightLevel([this](std::uint16_t v, int idx) { BrightnessChanged(v, idx); });
}
void BrightnessValue::Request() { Machine().Robot().RequestLightLevel(i); }

DistanceValue::DistanceValue(ScratchMachine::Machine& machine, int index) : SensorValue(machine, index) {
  value = 0.0f;
  subscription = machine.Robot().OnProximity([this](std::uint32_t v, int idx) { DistanceChanged(v, idx); });
}
void DistanceValue::Request() { Machine().Robot().RequestUltrasonic(i); }

ButtonPressedValue::ButtonPressedValue(ScratchMachine::Machine& machine, int index, int awaited)
    : SensorValue(machine, index), a(awaited) {
  value = false;
  subscription = machine.Robot().OnButton([this](std::uint8_t s, int idx) { ButtonChanged(s, idx); });
}
void ButtonPressedValue::Request() { Machine().Robot().RequestButton(i); }

MotionSensorValue::MotionSensorValue(ScratchMachine::Machine& machine, int index, int awaited)
    : SensorValue(machine, index), a(awaited) {
  value = false;
  subscription = machine.Robot().OnMotion([this](std::uint8_t s, int idx) { MotionChanged(s, idx); });
}
void MotionSensorValue::Request() { Machine().Robot().RequestMotion(i); }

}  // namespace ScratchMachine
