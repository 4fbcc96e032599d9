/*
 * Computes the view that fits a rectangle into a room, and starts or detects the tweens that move
 * content. FitView settles the scale first, uses Refit to predict where the rectangle lands, and
 * only then measures the slide, so the move suits the final scale. It works on values alone;
 * GlideView is what moves the content.
 */
#include "ui/workspace/FitView.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "ui/workspace/IntoView.h"

namespace workspace {

engine::Rect Refit(const engine::Rect& shown, View from, View to) {
  const float k = from.scale > 0 ? to.scale / from.scale : 1;
  // A point's offset from the content's position grows by k and is laid off from the new position:
  // v = 30, p = 10, q = 0, k = 0.5 gives 10.
  const auto at = [&](float v, float p, float q) { return q + (v - p) * k; };
  return engine::Rect::MinMax(at(shown.xMin(), from.position.x, to.position.x), at(shown.yMin(), from.position.y, to.position.y),
                              at(shown.xMax(), from.position.x, to.position.x), at(shown.yMax(), from.position.y, to.position.y));
}

namespace {
// The move on one axis of a span [lo, hi] larger than [roomLo, roomHi] (`centred`: IntoView's move).
float OverflowMove(Overflow end, float lo, float hi, float roomLo, float roomHi, float centred) {
  // `end` counts only on an axis that overflows.
  if (hi - lo <= roomHi - roomLo) return centred;
  return end == Overflow::Low ? roomLo - lo : end == Overflow::High ? roomHi - hi : centred;
}
}  // namespace

View FitView(const engine::Rect& shown, const engine::Rect& room, View now, float smallest, Overflow x, Overflow y) {
  View to = now;
  if (shown.width > 0 && shown.height > 0 && room.width > 0 && room.height > 0) {
    const float fits = std::min(room.width / shown.width, room.height / shown.height);
    // The inner min keeps a view already below `smallest` from being zoomed in. From scale 1 with
    // `smallest` 0.6, a group twice the room's size wants 0.5 but stops at 0.6, so it still
    // overflows.
    if (fits < 1) to.scale = std::max(std::min(smallest, now.scale), now.scale * fits);
  }
  const engine::Rect scaled = Refit(shown, now, to);
  const engine::Vector2 move = IntoView(scaled, room);
  to.position = to.position + engine::Vector3{OverflowMove(x, scaled.xMin(), scaled.xMax(), room.xMin(), room.xMax(), move.x),
                                              OverflowMove(y, scaled.yMin(), scaled.yMax(), room.yMin(), room.yMax(), move.y), 0};
  return to;
}

View ViewOf(const engine::GameObject& content) {
  return {content.transform().localScale().x, content.transform().position()};
}

bool SameView(View a, View b) {
  return std::abs(a.position.x - b.position.x) < 0.5f && std::abs(a.position.y - b.position.y) < 0.5f && std::abs(a.scale - b.scale) < 1e-3f;
}

void GlideView(engine::GameObject& content, View to, double seconds) {
  const engine::TweenDef def{.duration = seconds, .ease = engine::Ease::QuadInOut};
  engine::Tweens::Move(&content, to.position, def);
  if (std::abs(content.transform().localScale().x - to.scale) >= 1e-4f) engine::Tweens::Scale(&content, {to.scale, to.scale, to.scale}, def);
}

bool ViewGliding(const engine::GameObject& content) {
  using engine::TweenKey, engine::TweenProperty, engine::Tweens;
  // Position can be tweened under the world or the local key, so both count.
  return Tweens::IsTweening(TweenKey(&content, TweenProperty::Position)) || Tweens::IsTweening(TweenKey(&content, TweenProperty::LocalPosition)) ||
         Tweens::IsTweening(TweenKey(&content, TweenProperty::LocalScale));
}

}  // namespace workspace
