/*
 * Computes only the in curve of each family and mirrors it for the out and in-out members.
 * Evaluate settles both ends and the linear case first, then splits the enum value into family and
 * variant. This relies on the enum listing Linear first, then each family as in, out, in-out.
 */
#include "engine/routine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The "in" curve of each family; out and in-out are derived from it.
float In(Ease family, float t) {
  switch (family) {
    case Ease::QuadIn: return t * t;
    case Ease::CubicIn: return t * t * t;
    case Ease::QuartIn: return t * t * t * t;
    case Ease::QuintIn: return t * t * t * t * t;
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::ExpoIn: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::CircIn: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::BackIn: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::ElasticIn:
      return t <= 0 ? 0 : t >= 1 ? 1 : -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::BounceIn: return 1 - BounceOut(1 - t);
    default: return t;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // CubicOut is 5, so index is 4: 1 + (4 / 3) * 3 = 4 is CubicIn, and 4 % 3 = 1 picks the out
  // case.
  int index = static_cast<int>(ease) - 1;
  auto family = static_cast<Ease>(1 + (index / 3) * 3);  // the family's "in" member
  switch (index % 3) {
    case 0: return In(family, t);
    case 1: return 1 - In(family, 1 - t);
    // Two half-size in curves, the second mirrored: QuadInOut at 0.75 gives 1 - 0.25 / 2 = 0.875.
    default: return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
  }
}

}  // namespace engine
