/*
 * Pure arithmetic for a horizontal pager: an offset becomes a page position, the position becomes
 * the ends of the indicator, and a release becomes the offset to settle on. Nothing here keeps
 * state.
 */
#include "ui/views/PagesMath.h"

#include <cmath>

#include "engine/core/Numeric.h"

namespace PagesMath {

float PagePosition(float offset, float width, int pageCount) {
  // Written as a negated test so that a NaN width is refused too.
  if (!(width > 0) || pageCount <= 0) return 0;
  float p = offset / width;
  if (std::isnan(p)) return 0;
  return engine::Clamp(p, 0.0f, static_cast<float>(pageCount - 1));
}

float DotX(int i, int n, float dotWidth) {
  return 2 * dotWidth * (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2);
}

Span IndicatorSpan(float p, const std::vector<float>& dotsX) {
  if (dotsX.empty()) return {};
  int last = static_cast<int>(dotsX.size()) - 1;
  int a = engine::Clamp(static_cast<int>(std::floor(p)), 0, last);
  int b = engine::Clamp(static_cast<int>(std::ceil(p)), 0, last);
  float xa = dotsX[static_cast<size_t>(a)], xb = dotsX[static_cast<size_t>(b)];
  float f = p - std::floor(p);
  // With dots at 0 and 20, f = 0.25 gives 0 to 10 and f = 0.75 gives 10 to 20.
  if (f < 0.5f) return {xa, xa + (xb - xa) * 2 * f};
  return {xa + (xb - xa) * (f - 0.5f) * 2, xb};
}

float ReleaseTarget(float offset, float width, int pageCount, float speed, float swipeThreshold) {
  if (!(width > 0) || pageCount <= 0) return 0;
  float t = engine::RoundHalfEven(offset / width) * width;
  // NaN speeds (a release with no time since the last drag step) compare false: no flick.
  if (speed < -swipeThreshold && t < offset) t += width;
  if (speed > swipeThreshold && t > offset) t -= width;
  return engine::Clamp(t, 0.0f, width * static_cast<float>(pageCount - 1));
}

}  // namespace PagesMath
