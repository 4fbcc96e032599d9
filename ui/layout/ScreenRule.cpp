/*
 * Converts pixels to a physical diagonal: 1080 x 1920 at 400 dpi is about 5.5 inches, so small.
 */
#include "ui/layout/ScreenRule.h"

#include <cmath>
#include <limits>

namespace ScreenRule {

float DiagonalInches(float w, float h, float dpi) {
  // The negated test also catches a NaN density.
  if (!(dpi > 0)) return std::numeric_limits<float>::infinity();
  float x = w / dpi, y = h / dpi;
  return std::sqrt(x * x + y * y);
}

bool IsSmall(float w, float h, float dpi) { return DiagonalInches(w, h, dpi) <= SmallDiagonalInches; }

}  // namespace ScreenRule
