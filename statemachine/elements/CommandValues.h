#pragma once
// Small rules shared by the motion kinds' commands.
#include <string>

namespace CommandValues {

// The wheel value every motion command carries.
inline constexpr int Wheel = 89;

// +1 for 0 and above, -1 below: a distance or angle of 0 keeps the speed's sign.
inline int Sign(int value) { return value >= 0 ? 1 : -1; }

// value * sign without overflow: a value read from a file may be any int (the builders send the
// low 16 bits anyway; C++20 narrowing wraps).
inline int Times(int value, int sign) { return static_cast<int>(static_cast<long long>(value) * sign); }

// An angle range as the tiles show it: the one value, or the smaller and the larger joined by ":".
inline std::string RangeText(int a, int b, const std::string& single) {
  if (a == b) return single;
  return std::to_string(a < b ? a : b) + ":" + std::to_string(a < b ? b : a);
}

}  // namespace CommandValues
