#pragma once
// Sensor reporters: preparing one sends a request for sensor `i`; the first reading of that
// sensor afterwards stores the value and releases the pending preparation. Readings that
// other parts of the app requested refresh the value too. Subscribed from construction until
// Dispose.
#include <cstdint>

#include "blocks/machine/Variable.h"
#include "engine/core/Event.h"

namespace ScratchMachine {

class SensorValue : public Variable {
public:
  SensorValue(ScratchMachine::Machine& machine, int index) : Variable(machine, {}), i(index) {}
  // Stores `onPrepared` (replacing one still pending) and sends the request.
  void Prepare(Callback onPrepared) override;
  RuntimeValue Value() override { return value; }
  void Dispose() override;

protected:
  virtual void Request() = 0;
  // A reading arrived: for sensor `i`, store it and release the pending preparation.
  void Reading(int index, RuntimeValue reading);

  int i;
  RuntimeValue value;
  Callback onPrepared;
  engine::Subscription subscription;
};

// Light level of light sensor `i`, as a number.
class BrightnessValue : public SensorValue {
public:
  BrightnessValue(ScratchMachine::Machine& machine, int index);
  void BrightnessChanged(std::uint16_t level, int index) { Reading(index, static_cast<float>(level)); }

protected:
  void Request() override;
};

// Distance in cm of ultrasonic module `i`, as a number.
class DistanceValue : public SensorValue {
public:
  DistanceValue(ScratchMachine::Machine& machine, int index);
  void DistanceChanged(std::uint32_t distance, int index) { Reading(index, static_cast<float>(distance)); }

protected:
  void Request() override;
};

// True when button `i` reports the awaited state `a`.
class ButtonPressedValue : public SensorValue {
public:
  ButtonPressedValue(ScratchMachine::Machine& machine, int index, int awaited);
  void ButtonChanged(std::uint8_t state, int index) { Reading(index, state == a); }

protected:
  void Request() override;

private:
  int a;
};

// True when motion sensor `i` reports the awaited state `a`.
class MotionSensorValue : public SensorValue {
public:
  MotionSensorValue(ScratchMachine::Machine& machine, int index, int awaited);
  void MotionChanged(std::uint8_t state, int index) { Reading(index, state == a); }

protected:
  void Request() override;

private:
  int a;
};

}  // namespace ScratchMachine
