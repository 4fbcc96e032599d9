/*
 * Works out scroll movement from its arguments alone, keeping no state but the velocity the caller
 * passes in.
 */
#include "engine/ui/ScrollMath.h"

#include <cmath>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) by a rational function, which stays between 0 and 1 for long frames too,
  // so the step stays stable.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float k = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * k) * e;
  float out = target + (change + k) * e;
  // Passing the target would be an overshoot: stop on it.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// With view 0..100 and content -50..150, a delta of 70 puts the left edge at 20 and gives -20. If
// content is too small on an axis, both ends ask for a move: the left edge wins horizontally, the
// top edge vertically.
Vector2 ScrollOffset(const Bounds2& view, const Bounds2& content, bool horizontal, bool vertical, Vector2 delta) {
  Vector2 offset;
  Vector2 cmin = content.min() + delta, cmax = content.max() + delta;
  Vector2 vmin = view.min(), vmax = view.max();
  if (horizontal) {
    float minOffset = vmin.x - cmin.x, maxOffset = vmax.x - cmax.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = vmin.y - cmin.y, maxOffset = vmax.y - cmax.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

Bounds2 GrowContentToView(const Bounds2& view, Bounds2 content, Vector2 pivot) {
  Vector2 excess = view.size - content.size;
  if (excess.x > 0) {
    // Keeps the pivot point fixed: content 0..60 with pivot 0 in a view of 100 has excess 40, so
    // its centre goes from 30 to 50 and it spans 0..100.
    content.center.x -= excess.x * (pivot.x - 0.5f);
    content.size.x = view.size.x;
  }
  if (excess.y > 0) {
    content.center.y -= excess.y * (pivot.y - 0.5f);
    content.size.y = view.size.y;
  }
  return content;
}

}  // namespace engine
