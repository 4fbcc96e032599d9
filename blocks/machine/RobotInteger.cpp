#include "blocks/machine/RobotInteger.h"

#include <cmath>

namespace ScratchMachine {

int RobotInteger(float value, Conversion conversion, int lo, int hi) {
  // NaN (0 / 0) reads as 0: the lower limit would be a drive of -9999 at full speed.
  if (std::isnan(value)) value = 0.0f;
  double v = conversion == Conversion::Whole ? std::trunc(static_cast<double>(value))
                                             : std::nearbyint(static_cast<double>(value));
  if (v <= lo) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}

}  // namespace ScratchMachine
