#include "blocks/machine/SlotValues.h"

#include <cmath>

namespace ScratchMachine {

void SlotValue::Prepare(Callback onPrepared) {
  if (next != nullptr)
    next->Prepare(std::move(onPrepared));
  else if (onPrepared)
    onPrepared();
}

float NumberSlotValue::Number() {
  float v = next != nullptr ? ToNumber(next->Value()) : value;
  // Held within the slot's limits, reporters included (a division by zero gives the maximum).
  // NaN (0 / 0) reads as 0, not as the lower limit, which for a distance drives backwards.
  if (std::isnan(v)) v = 0.0f;
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

RuntimeValue NumberSlotValue::Value() { return Number(); }

RuntimeValue BooleanSlotValue::Value() { return next != nullptr ? ToBoolean(next->Value()) : value; }

RuntimeValue StringSlotValue::Value() {
  if (next != nullptr) {
    RuntimeValue v = next->Value();
    if (!IsNothing(v)) return ToText(v);
  }
  return value;
}

}  // namespace ScratchMachine
