/*
 * Converts a time in milliseconds to slider steps of one unit and back, StepMs being the factor
 * both ways. An exact limit stays in the finer unit: 60000 ms is 60 steps of seconds.
 */
#include "statemachine/settings/TimerUnits.h"

#include "statemachine/settings/FieldHelpers.h"

namespace TimerUnits {

Unit For(int ms) {
  if (ms > 60000) return Unit::Minutes;
  if (ms > 1000) return Unit::Seconds;
  return Unit::Tenths;
}

int StepMs(Unit unit) {
  switch (unit) {
    case Unit::Tenths: return 100;
    case Unit::Seconds: return 1000;
    case Unit::Minutes: return 60000;
  }
  return 1000;
}

// 1550 ms in seconds becomes step 1, and ToMs gives back 1000.
int ToSlider(int ms, Unit unit) { return ms / StepMs(unit); }

int ToMs(int steps, Unit unit) { return steps * StepMs(unit); }

std::string Text(int steps, Unit unit) {
  switch (unit) {
    case Unit::Tenths: return fields::Unit("settings.unit.ms")(steps * 100);
    case Unit::Seconds: return fields::Unit("settings.unit.seconds")(steps);
    case Unit::Minutes: return fields::Unit("settings.unit.minutes")(steps);
  }
  return {};
}

}  // namespace TimerUnits
