#include "engine/ui/OnScreen.h"

#include <cstddef>
#include <cstdint>

#include "engine/ui/DrawItemReach.h"

namespace engine {

namespace {

// Pixels beyond the screen an item may still soften the edge of, or a group's picture, placed on
// the nearest whole pixel, be moved onto it by.
constexpr float kMargin = 2;

bool Beyond(const DrawItem& item, float width, float height) {
  // Most items that show have their first corner on the screen: those need no bounding.
  if (!item.vertices.empty()) {
    const Vector2 p = item.vertices.front().position;
    if (!item.clipped && p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height) return false;
  }
  float x0, y0, x1, y1;
  if (!ReachOf(item, x0, y0, x1, y1) || !(x1 > x0 && y1 > y0)) return false;  // anywhere, or nothing to show
  return x1 < -kMargin || y1 < -kMargin || x0 > width + kMargin || y0 > height + kMargin;
}

}  // namespace

void AppendOnScreen(const std::vector<DrawItem>& items, float width, float height, DrawList& out) {
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    if (const std::uint64_t group = items[i].group)
      while (end < items.size() && items[end].group == group) ++end;
    bool beyond = true;
    for (std::size_t k = i; k < end && beyond; ++k) beyond = Beyond(items[k], width, height);
    if (!beyond)
      for (std::size_t k = i; k < end; ++k) out.Add() = items[k];
    i = end;
  }
}

}  // namespace engine
