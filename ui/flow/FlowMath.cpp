/*
 * Converts flow values to the inner slider's degrees and back, and turns a ring of samples into
 * line points. The functions keep no state. A zero turn, a step that is not positive or an empty
 * range gets a fixed result in place of a division by zero.
 */
#include "ui/flow/FlowMath.h"

#include <cmath>

#include "engine/core/Numeric.h"

namespace FlowMath {

RoundMapping MapRoundSlider(float minValue, float maxValue, float value, int step, float turn) {
  RoundMapping m;
  if (turn == 0 || !std::isfinite(turn)) turn = 360;
  // The negative factor swaps the ends: 0 to 10 with a turn of 10 becomes -360 to 0, so the
  // largest flow value gives the inner minimum.
  m.innerMin = maxValue * -360.0f / turn;
  m.innerMax = minValue * -360.0f / turn;
  m.innerStep = engine::TruncToInt<int>(static_cast<float>(step) * 360.0f / turn);
  if (m.innerStep < 1) m.innerStep = 1;
  m.innerValue = value * -360.0f / turn;
  return m;
}

float RoundSliderValue(float inner, float turn) {
  if (turn == 0 || !std::isfinite(turn)) return 0;
  return turn * inner / -360.0f;
}

int GraphSampleCount(float width, float step) {
  // Written as a negation so that a NaN step is caught too.
  if (!(step > 0) || !std::isfinite(width / step)) return 2;
  int n = engine::SaturateToInt<int>(std::floor(width / step));
  return n < 2 ? 2 : n;
}

float GraphFraction(float v, float minValue, float maxValue) {
  if (maxValue == minValue) return 0.5f;
  return (v - minValue) / (maxValue - minValue);
}

std::vector<engine::Vector2> GraphPoints(const std::vector<float>& ring, int pointer, int length, engine::Vector2 size,
                                         float minValue, float maxValue, bool straight) {
  std::vector<engine::Vector2> points;
  int n = static_cast<int>(ring.size());
  if (n < 2 || length <= 0) return points;
  if (length > n) length = n;
  float dx = size.x / static_cast<float>(n - 1);
  // Adding n mends the negative remainder C++ gives: with n = 4, pointer = 1 and i = 2, -2 becomes
  // index 2.
  auto sampleAt = [&](int i) { return ring[static_cast<size_t>(((pointer - 1 - i) % n + n) % n)]; };
  auto yOf = [&](float v) { return size.y * (GraphFraction(v, minValue, maxValue) - 0.5f); };
  points.reserve(static_cast<size_t>(straight ? 2 * length : length));
  for (int i = 0; i < length; ++i) {
    float x = dx * ((static_cast<float>(n) - 1) / 2 - static_cast<float>(i));
    float y = yOf(sampleAt(i));
    points.push_back({x, y});
    if (straight) points.push_back({x, i + 1 < length ? yOf(sampleAt(i + 1)) : y});
  }
  return points;
}

}  // namespace FlowMath
