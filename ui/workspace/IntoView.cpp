#include "ui/workspace/IntoView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace workspace {

namespace {
float Shift(float lo, float hi, float roomLo, float roomHi) {
  if (hi - lo > roomHi - roomLo) return (roomLo + roomHi) / 2 - (lo + hi) / 2;
  if (lo < roomLo) return roomLo - lo;
  if (hi > roomHi) return roomHi - hi;
  return 0.0f;
}
}  // namespace

engine::Vector2 IntoView(const engine::Rect& shown, const engine::Rect& room) {
  return {Shift(shown.xMin(), shown.xMax(), room.xMin(), room.xMax()), Shift(shown.yMin(), shown.yMax(), room.yMin(), room.yMax())};
}

float ClearOf(const std::vector<engine::Rect>& shown, const engine::Rect& cover, float margin) {
  float need = 0;
  for (const engine::Rect& b : shown) {
    const bool under = b.xMin() < cover.xMax() + margin && b.xMax() > cover.xMin() && b.yMin() < cover.yMax() && b.yMax() > cover.yMin();
    if (under) need = std::max(need, cover.xMax() + margin - b.xMin());
  }
  return need;
}

void SlideToward(engine::Transform& content, engine::Vector2 move, float speed) {
  if (move.x == 0 && move.y == 0) return;
  const float t = std::min(1.0f, engine::Time::DeltaTime() * speed);
  const engine::Transform* parent = content.parent();
  const engine::Vector3 world{move.x * t, move.y * t, 0};
  const engine::Vector3 local = parent ? parent->InverseTransformVector(world) : world;
  content.SetLocalPosition(content.localPosition() + local);
}

}  // namespace workspace
