/*
 * Compares the scroll view's content length with its view length, and its normalized position with
 * the two ends, to switch four arrows on or off after each frame. A step turns a whole number of
 * cells into a normalized distance and glides there through a tween keyed by the scroll view. Both
 * treat a range of half a unit or less as nothing to scroll, which also keeps the step's division
 * away from zero.
 */
#include "live/GridArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "live/GridCells.h"
#include "ui/kit/Bind.h"

namespace {
constexpr float kEnd = 0.001f;  // normalized positions this close to an end count as there

int Axis(GridArrows::Side side) { return side == GridArrows::Side::Left || side == GridArrows::Side::Right ? 0 : 1; }
// Along its axis, the side's direction: towards the content's start (left, down) or its end.
float Direction(GridArrows::Side side) { return side == GridArrows::Side::Right || side == GridArrows::Side::Up ? 1.0f : -1.0f; }

// Without a viewport the scroll view's own rectangle counts as the view. The result can be null,
// so callers test it.
const engine::RectTransform* ViewOf(const engine::ScrollRect& s) {
  return s.viewport.Get() ? s.viewport.Get() : dynamic_cast<const engine::RectTransform*>(&s.transform());
}
// Content length past the view's along `axis` (the scroll range), in the view's units.
float Range(const engine::ScrollRect& s, int axis) {
  const engine::RectTransform* content = s.content.Get();
  const engine::RectTransform* view = ViewOf(s);
  if (!content || !view) return 0;
  return axis == 0 ? content->size().x - view->size().x : content->size().y - view->size().y;
}
float ViewLength(const engine::ScrollRect& s, int axis) {
  const engine::RectTransform* view = ViewOf(s);
  return view ? (axis == 0 ? view->size().x : view->size().y) : 0;
}
}  // namespace

GridArrows::GridArrows(GridArrowsView view)
    : scroll_(std::move(view.scroll)), zoom_(std::move(view.zoom)), roomMm_(view.roomMm), arrows_(std::move(view.arrows)) {}

engine::ScrollRect* GridArrows::scroll() const { return kit::Ref(scroll_, "GridArrows.scroll"); }

bool GridArrows::More(Side side) const {
  engine::ScrollRect* s = scroll();
  const int axis = Axis(side);
  if (!s || Range(*s, axis) <= 0.5f) return false;
  // Normalized positions run from 0 with the content's start (left, bottom) in view to 1 with its end.
  const float at = axis == 0 ? s->normalizedPosition().x : s->normalizedPosition().y;
  return Direction(side) > 0 ? at < 1 - kEnd : at > kEnd;
}

void GridArrows::Step(Side side) {
  engine::ScrollRect* s = scroll();
  const int axis = Axis(side);
  const float range = s ? Range(*s, axis) : 0;
  if (!s || range <= 0.5f) return;
  // A view 1000 units long holds 5 whole cells of 196, so a step moves 4; a view of under two
  // cells still moves one.
  const float cells = std::max(1.0f, std::floor(ViewLength(*s, axis) / GridCells::kCellSize) - 1);
  const float from = axis == 0 ? s->normalizedPosition().x : s->normalizedPosition().y;
  // Normalized positions are shares of the range: 4 cells are 784 units, which is 0.5 of a range
  // of 1568. From 0.7 that would reach 1.2, so the target is clamped to the end.
  const float to = std::clamp(from + Direction(side) * cells * GridCells::kCellSize / range, 0.0f, 1.0f);
  s->StopMovement();
  const engine::TweenKey key(s);
  // A tap during a glide replaces it and starts from the position reached so far; two tweens would
  // otherwise both set the position.
  engine::Tweens::Cancel(key);
  engine::Tweens::Value({.duration = kStepSeconds, .ease = engine::Ease::QuadInOut, .key = key,
                         .onUpdate = [scroll = scroll_, axis](float v) {
                           // The reference is resolved on each update, as the scroll view may be
                           // gone before the tween ends.
                           engine::ScrollRect* r = scroll.Get();
                           if (r && axis == 0) r->SetHorizontalNormalizedPosition(v);
                           if (r && axis == 1) r->SetVerticalNormalizedPosition(v);
                         }},
                        from, to);
}

void GridArrows::LateUpdate() {
  // The room comes first because it can change the size that More measures below.
  if (GridZoom* zoom = zoom_.Get())
    if (const engine::ScrollRect* s = scroll()) zoom->KeepClear(s->horizontal ? roomMm_ : 0, s->vertical ? roomMm_ : 0);
  for (Side side : {Side::Left, Side::Right, Side::Down, Side::Up})
    if (engine::GameObject* arrow = arrows_[static_cast<std::size_t>(side)].Get()) {
      const bool more = More(side);
      if (arrow->activeSelf() != more) arrow->SetActive(more);
    }
}
