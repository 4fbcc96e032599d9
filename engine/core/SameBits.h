#pragma once
// SameBits: values compared by their bytes. Floats count any change, and a NaN equals itself, so a
// broken value does not make a cache or a redraw gate see a change every frame.
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace engine
