#pragma once
// Scroll-view physics as plain functions: the critically damped spring, the rubber band past
// the ends and the offset that brings content back over the view.
#include "engine/core/Vector.h"

namespace engine {

// Moves `current` towards `target` like a critically damped spring with smooth time
// `smoothTime` seconds; `velocity` is read and updated. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// How far content dragged `overStretch` past an end is shown beyond it, for a view of `viewSize`.
inline float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float a = overStretch < 0 ? -overStretch : overStretch;
  float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// Axis-aligned box given by centre and size (the view and the content, in view space).
struct Bounds2 {
  Vector2 center, size;
  Vector2 min() const { return center - size * 0.5f; }
  Vector2 max() const { return center + size * 0.5f; }
  friend bool operator==(const Bounds2& a, const Bounds2& b) { return a.center == b.center && a.size == b.size; }
};

// The smallest move that makes content (moved by `delta`) cover the view on each enabled
// axis; 0 within 0.001.
Vector2 ScrollOffset(const Bounds2& view, const Bounds2& content, bool horizontal, bool vertical, Vector2 delta);

// Content smaller than the view grows to the view size around its pivot.
Bounds2 GrowContentToView(const Bounds2& view, Bounds2 content, Vector2 contentPivot);

}  // namespace engine
