#pragma once
// Random: a seedable generator. `Shared()` is the process-wide one the app uses.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  explicit Random(std::uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform in [min, max).
  float Range(float min, float max);
  // Uniform integer in [min, max) (max exclusive); min when max <= min.
  int Range(int min, int max);
  // Uniform in [0, 1).
  float Value();
  std::uint64_t Next64() { return gen_(); }

  static Random& Shared();

private:
  std::mt19937_64 gen_;
};

}  // namespace engine
