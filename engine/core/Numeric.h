#pragma once
// Numeric conventions shared by every layer: halves to even, guarded float-to-int
// conversions, clamped lerps, angle helpers and culture-independent float text.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
inline float RoundHalfEven(float v) { return std::nearbyintf(v); }

// Float to integer without undefined behaviour: NaN -> `nanValue`, out of range saturates.
template <class Int, class F>
constexpr Int SaturateToInt(F v, Int nanValue = 0) {
  static_assert(std::is_integral_v<Int> && std::is_floating_point_v<F>);
  if (std::isnan(v)) return nanValue;
  constexpr long double lo = static_cast<long double>(std::numeric_limits<Int>::min());
  constexpr long double hi = static_cast<long double>(std::numeric_limits<Int>::max());
  long double x = static_cast<long double>(v);
  if (x <= lo) return std::numeric_limits<Int>::min();
  if (x >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(x);  // truncates toward zero
}

// Rounds halves to even, then converts with saturation.
template <class Int, class F>
Int RoundToInt(F v, Int nanValue = 0) {
  return SaturateToInt<Int>(std::nearbyint(static_cast<double>(v)), nanValue);
}
// Truncates toward zero, then converts with saturation.
template <class Int, class F>
Int TruncToInt(F v, Int nanValue = 0) {
  return SaturateToInt<Int>(std::trunc(static_cast<double>(v)), nanValue);
}

// Integer saturation into a narrower type.
template <class To, class From>
constexpr To Saturate(From v) {
  static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
  using Wide = std::conditional_t<std::is_signed_v<From> || std::is_signed_v<To>, long long, unsigned long long>;
  if constexpr (std::is_signed_v<From> && !std::is_signed_v<To>) {
    if (v < 0) return 0;
  }
  if (static_cast<Wide>(v) > static_cast<Wide>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  if constexpr (std::is_signed_v<From> && std::is_signed_v<To>) {
    if (static_cast<long long>(v) < static_cast<long long>(std::numeric_limits<To>::min()))
      return std::numeric_limits<To>::min();
  }
  return static_cast<To>(v);
}

template <class T>
constexpr T Clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// a + (b - a) * clamp01(t).
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// clamp01((v - a) / (b - a)); 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * float epsilon).
inline bool Approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}
// t wrapped into [0, length].
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Shortest signed difference of two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;
inline float Atan2Degrees(float y, float x) { return std::atan2(y, x) * kRad2Deg; }

// Shortest general form with at most 7 significant digits, "." separator, "E" exponent
// (0.3 -> "0.3", 0.00001 -> "1E-05", 12345678 -> "1.234568E+07"); -0 -> "0".
std::string FormatFloat(double v);
// At least two digits after the sign ("{0:D2}"): 5 -> "05", -5 -> "-05", 123 -> "123".
std::string FormatD2(long long v);
// Round-trip text for files (shortest form that reads back to the same float).
std::string FormatFloatRoundTrip(float v);
// Parses a float in the invariant form; nullopt-like: returns `fallback` when the text is not a number.
float ParseFloat(const std::string& text, float fallback = 0.0f, bool* ok = nullptr);
// Parses a whole decimal number; returns `fallback` when the text is not one or is out of range.
long long ParseInt(const std::string& text, long long fallback = 0, bool* ok = nullptr);

}  // namespace engine
