#pragma once
// The names and contact filter shared by the physics worlds: bodies and colliders are named by
// generational ids that read as invalid once destroyed.
#include <cstdint>
#include <vector>

namespace engine {

// Two colliders touch when each one's category is in the other's mask, unless they share a
// non-zero group (positive: always touch, negative: never).
struct ColliderFilter {
  std::uint16_t category = 0x0001;
  std::uint16_t mask = 0xFFFF;
  std::int16_t group = 0;
};

struct BodyId {
  std::uint32_t index = 0;  // 1-based; 0 is the null id
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const BodyId&) const = default;
};

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ColliderId&) const = default;
};

// The 1-based index of a slot to fill in `slots`: the one given back to `freed` last, else a new
// one at the end. A reused slot keeps its generation, which the worlds bump when they free it.
template <class Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freed) {
  if (freed.empty()) {
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size());
  }
  const std::uint32_t index = freed.back();
  freed.pop_back();
  return index;
}

}  // namespace engine
