/*
 * Two paths keep the end arrows current: the scroll view reports a new position, and LateUpdate
 * compares whether the content overflows now with the answer of the frame before. Both lead to
 * ScrollChanged, which hides both arrows while everything fits. The scroll bar is handled apart
 * from them, by a tween keyed by the bar.
 */
#include "live/GroupsScroll.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Bind.h"

GroupsScroll::GroupsScroll(GroupsScrollView view)
    : before_(std::move(view.before)), after_(std::move(view.after)), scrollBar_(std::move(view.scrollBar)), axis_(view.axis) {}

engine::ScrollRect* GroupsScroll::scroll() const { return gameObject()->GetComponent<engine::ScrollRect>(); }

void GroupsScroll::Awake() {
  if (engine::ScrollRect* s = scroll()) kit::Bind(s->onValueChanged, this, &GroupsScroll::ScrollChanged);
  // Position (0, 1) is the start on either axis, left and top, so the first arrow begins hidden.
  ScrollChanged({0, 1});
}

bool GroupsScroll::Visible() const {
  engine::ScrollRect* s = scroll();
  if (!s) return false;
  const engine::RectTransform* content = s->content.Get();
  const engine::RectTransform* view = s->viewport.Get() ? s->viewport.Get() : dynamic_cast<const engine::RectTransform*>(&transform());
  if (!content || !view) return false;
  return axis_ == Axis::Horizontal ? view->size().x < content->size().x : view->size().y < content->size().y;
}

void GroupsScroll::LateUpdate() {
  engine::ScrollRect* s = scroll();
  const auto* own = dynamic_cast<const engine::RectTransform*>(&transform());
  // A frame with a negative size is skipped without touching old_, so an overflow is still noticed
  // as new once the size is usable.
  if (!s || !own || own->size().x < 0 || own->size().y < 0) return;
  const bool visible = Visible();
  if (visible && !old_) {
    // It has just outgrown its view: start at its beginning.
    if (axis_ == Axis::Horizontal) s->SetHorizontalNormalizedPosition(0);
    else s->SetVerticalNormalizedPosition(1);
  }
  // Content can outgrow or fit its view without a value change being reported, so the arrows are
  // refreshed here too.
  if (visible != old_) ScrollChanged(s->normalizedPosition());
  old_ = visible;
}

void GroupsScroll::ShowScroll(bool visible) {
  engine::Graphic* bar = scrollBar_.Get();
  if (!bar) return;
  const engine::TweenKey key(bar);
  // Cancelled when showing as well, or a fade still running would go on making the bar
  // transparent. A new fade starts from the bar's current colour.
  engine::Tweens::Cancel(key);
  if (visible) {
    bar->SetColor({1, 1, 1, 1});
    return;
  }
  engine::Tweens::Value({.duration = kFadeSeconds, .ease = engine::Ease::QuadInOut, .key = key},
                        bar->color(), engine::Color{1, 1, 1, 0}, [b = scrollBar_](engine::Color c) {
                          if (engine::Graphic* g = b.Get()) g->SetColor(c);
                        });
}

void GroupsScroll::ScrollChanged(engine::Vector2 value) {
  const bool visible = Visible();
  // Vertical positions run from 0 at the end (bottom) to 1 at the start (top).
  const float fromStart = axis_ == Axis::Horizontal ? value.x : 1 - value.y;
  if (engine::GameObject* b = before_.Get()) b->SetActive(visible && fromStart > 0.001f);
  if (engine::GameObject* a = after_.Get()) a->SetActive(visible && fromStart < 0.999f);
}
