#include "blocks/machine/RobotInteger.h"

#include <cmath>

namespace ScratchMachine {

int RobotInteger(float value, Conversion conversion, int lo, int hi) {
  if (std::isnan(value)) return lo;
  double v = conversion == Conversion::Whole ? std::trunc(static_cast<double>(value))
                                             : std::nearbyint(static_cast<double>(value));
  if (v <= lo) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}

}  // namespace ScratchMachine
