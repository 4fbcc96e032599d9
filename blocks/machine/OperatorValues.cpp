/*
 * Computes an operator's result when it is prepared, storing it before the base class gets the
 * callback, and draws random whole numbers.
 */
#include "blocks/machine/OperatorValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"

namespace ScratchMachine {

void OperatorValue::Prepared(Callback onPrepared) {
  value = evaluate ? evaluate(operands) : RuntimeValue();
  Variable::Prepared(std::move(onPrepared));
}

float OperatorValue::RandomBetween(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return 0.0f;
  double lo = std::ceil(std::min(a, b));
  double hi = std::floor(std::max(a, b));
  // For 2.2 and 2.8, ceil gives 3 and floor 2; swapped, the draw is from 2 to 3.
  if (lo > hi) std::swap(lo, hi);
  int from = engine::SaturateToInt<int>(lo);
  int to = engine::SaturateToInt<int>(hi);
  if (to == std::numeric_limits<int>::max()) --to;  // Range's end is exclusive
  return static_cast<float>(engine::Random::Shared().Range(from, to + 1));
}

}  // namespace ScratchMachine
