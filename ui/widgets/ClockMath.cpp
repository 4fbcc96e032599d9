/*
 * Stateless conversions from minutes to clock readings, hand angles and strip offset, plus the
 * index mapping of wheel lists. The time functions wrap their input, so negative or multi-day
 * values work.
 */
#include "ui/widgets/ClockMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"

namespace ClockMath {

namespace {
// t wrapped into 0 <= t < length (a value that rounds up to the length counts as 0).
float Wrap(float t, float length) {
  // A tiny negative t can round up to length itself, which would read as hour 24.
  const float w = engine::Repeat(t, length);
  return w >= length ? 0.0f : w;
}
}  // namespace

float WrapMinutes(float v) { return Wrap(v, MinutesPerDay); }

int HourOf(float v) { return static_cast<int>(std::floor(WrapMinutes(v) / 60)); }

int MinuteOf(float v) { return static_cast<int>(std::floor(WrapMinutes(v))) % 60; }

// Wrapped at 12 hours, so 13:30 gives 1.5 hours and -45 degrees.
float HourHandDegrees(float v) { return -30.0f * Wrap(v / 60.0f, 12.0f); }

float MinuteHandDegrees(float v) { return -6.0f * Wrap(v, 60.0f); }

std::string TimeText(int hours, int minutes) { return engine::FormatD2(hours) + ":" + engine::FormatD2(minutes); }

float StripOffset(float v, float period) { return period > 0 ? -Wrap(v, period) : 0.0f; }

// Of 24 items running downwards, index 0 holds 23; WheelIndex applies the same mirroring to get
// back.
int WheelValue(int index, int count, bool downward) {
  index = std::clamp(index, 0, std::max(0, count - 1));
  return downward ? count - 1 - index : index;
}

int WheelIndex(int value, int count, bool downward) {
  value = std::clamp(value, 0, std::max(0, count - 1));
  return downward ? count - 1 - value : value;
}

}  // namespace ClockMath
