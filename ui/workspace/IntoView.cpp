#include "ui/workspace/IntoView.h"

#include <algorithm>
#include <cmath>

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

float FewestCut(const std::vector<Span>& boxes, Span room, Span shown, float slackLo, float slackHi) {
  if (slackLo > slackHi) return 0;
  constexpr float kSlop = 0.5f;  // a box on an edge is on the side it lies
  // The moves that put an edge of a box on an edge of the room (whole) or past the edge of what
  // shows (gone); the best one is among them or the ends of the slack.
  std::vector<float> moves{0, slackLo, slackHi};
  for (const Span& b : boxes) moves.insert(moves.end(), {room.lo - b.lo, room.hi - b.hi, shown.lo - b.hi, shown.hi - b.lo});
  float best = 0;
  int bestCut = -1, bestWhole = 0;
  for (const float m : moves) {
    if (m < slackLo || m > slackHi) continue;
    int cut = 0, whole = 0;
    for (const Span& b : boxes) {
      const float lo = b.lo + m, hi = b.hi + m;
      if (lo >= room.lo - kSlop && hi <= room.hi + kSlop) ++whole;
      else if (hi > shown.lo + kSlop && lo < shown.hi - kSlop) ++cut;
    }
    if (bestCut < 0 || cut < bestCut || (cut == bestCut && (whole > bestWhole || (whole == bestWhole && std::abs(m) < std::abs(best))))) {
      best = m;
      bestCut = cut;
      bestWhole = whole;
    }
  }
  return best;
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
