#pragma once
// The value maths of the touch widgets, apart from their scene objects so that it can be checked
// by tables: slider stepping, round-slider angles, colour-wheel hue and saturation.
#include <functional>
#include <optional>

#include "engine/core/Vector.h"

namespace WidgetMath {

// v / step rounded to the nearest whole number (halves to even) times step. A step below 1 would
// divide by zero or give fractional steps; it counts as 1.
float RoundToStep(float v, int step);

// The slider rule: clamp to min..max, then the limiter (its result is not clamped again), then the
// whole-step rounding when `integerValue` is on.
float SliderValue(float input, float minValue, float maxValue, const std::function<float(float)>& limiter,
                  bool integerValue, int integerStep);

// 0 when min and max are approximately equal, else InverseLerp(min, max, value).
float Normalized(float value, float minValue, float maxValue);

// Local position of a round-slider handle: on the ellipse inscribed in `size`, value 0 at
// `startAngle` degrees counter-clockwise from +x, positive values counter-clockwise.
engine::Vector2 RoundSliderHandlePosition(float value, float startAngle, engine::Vector2 size);
// The value a drag gives: the current value moved by the shortest turn towards the finger's angle
// (local point in the slider's own rectangle). Not wrapped; the caller clamps.
float RoundSliderFollow(float current, engine::Vector2 local, float startAngle);

// Colour-wheel handle position: hue by angle (0 red at the top, growing clockwise), saturation by
// distance from the centre, on the ellipse inscribed in `size`.
engine::Vector2 ColorWheelHandlePosition(engine::Color color, engine::Vector2 size);
// The colour at a local point: hue by angle, saturation = distance (not limited here), brightness 1.
// Empty when the wheel has no area.
std::optional<engine::Color> ColorWheelColorAt(engine::Vector2 local, engine::Vector2 size);
// Hue and saturation of `color`, saturation limited to 0..1, brightness 1, alpha 1.
engine::Color ColorWheelNormalize(engine::Color color);
// How far apart two colours lie on a wheel of radius 1, each as the wheel keeps it (normalized).
float ColorWheelDistance(engine::Color a, engine::Color b);

}  // namespace WidgetMath
