/*
 * These are stateless functions that turn values into handle positions and touches back into
 * values. The round slider measures angles counter-clockwise from a start angle, while the colour
 * wheel puts hue 0 at the top and runs clockwise, so its two conversions mirror x and turn by a
 * quarter. Each pair must keep the same convention, or a handle would not sit under the finger
 * that set it.
 */
#include "ui/widgets/WidgetMath.h"

#include <cmath>

#include "engine/core/Numeric.h"

using engine::Color;
using engine::Vector2;

namespace WidgetMath {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float RoundToStep(float v, int step) {
  float s = step < 1 ? 1.0f : static_cast<float>(step);
  // With step 5, 12.5 becomes 2.5 steps, which rounds to the even 2 and gives 10.
  return engine::RoundHalfEven(v / s) * s;
}

float SliderValue(float input, float minValue, float maxValue, const std::function<float(float)>& limiter,
                  bool integerValue, int integerStep) {
  float v = engine::Clamp(input, minValue, maxValue);
  if (limiter) v = limiter(v);
  if (integerValue) v = RoundToStep(v, integerStep);
  return v;
}

float Normalized(float value, float minValue, float maxValue) {
  if (engine::Approximately(minValue, maxValue)) return 0.0f;
  return engine::InverseLerp(minValue, maxValue, value);
}

Vector2 RoundSliderHandlePosition(float value, float startAngle, Vector2 size) {
  float theta = (value + startAngle) * engine::kDeg2Rad;
  return {size.x / 2 * std::cos(theta), size.y / 2 * std::sin(theta)};
}

float RoundSliderFollow(float current, Vector2 local, float startAngle) {
  float phi = engine::Atan2Degrees(local.y, local.x) - startAngle;
  // The result may pass a full turn: from 350 with the finger at 10 degrees, the shortest turn is
  // +20 and the value becomes 370 instead of jumping back.
  return current + engine::DeltaAngle(current, phi);
}

Vector2 ColorWheelHandlePosition(Color color, Vector2 size) {
  float h, s, v;
  engine::RgbToHsv(color, h, s, v);
  float theta = 2 * kPi * h + kPi / 2;
  // The minus on x makes hue grow clockwise: hue 0.25 gives theta = pi, whose cosine of -1 lands
  // on the right edge.
  return {-(size.x / 2) * s * std::cos(theta), (size.y / 2) * s * std::sin(theta)};
}

std::optional<Color> ColorWheelColorAt(Vector2 local, Vector2 size) {
  if (!(size.x > 0) || !(size.y > 0)) return std::nullopt;
  float x = local.x / (-size.x / 2);
  float y = local.y / (size.y / 2);
  float hue = (std::atan2(y, x) - kPi / 2) / (2 * kPi);
  hue = engine::Repeat(hue, 1.0f);
  // A tiny negative hue can round to exactly 1 when wrapped; that is the same red as 0.
  if (hue >= 1.0f) hue = 0.0f;
  float saturation = std::sqrt(x * x + y * y);
  return engine::HsvToRgb(hue, saturation, 1.0f);
}

Color ColorWheelNormalize(Color color) {
  float h, s, v;
  engine::RgbToHsv(color, h, s, v);
  return engine::HsvToRgb(h, engine::Clamp01(s), 1.0f, 1.0f);
}

float ColorWheelDistance(Color a, Color b) {
  // A 2 by 2 wheel has radius 1, so opposite saturated colours are 2 apart.
  const Vector2 unit{2, 2};
  const Vector2 pa = ColorWheelHandlePosition(ColorWheelNormalize(a), unit);
  const Vector2 pb = ColorWheelHandlePosition(ColorWheelNormalize(b), unit);
  return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

}  // namespace WidgetMath
