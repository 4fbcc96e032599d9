/*
 * Draws ranged numbers from a 64-bit Mersenne Twister.
 */
#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
  // Negated so that a NaN bound also gives min.
  if (!(max > min)) return min;
  return std::uniform_real_distribution<float>(min, max)(gen_);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes its upper bound.
  return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::Value() { return Range(0.0f, 1.0f); }

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace engine
