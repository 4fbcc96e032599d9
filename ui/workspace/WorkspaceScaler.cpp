/*
 * Turns pinches, wheel turns and direct calls into changes of the content's scale and local
 * position. Pointer events keep touches_ current; with two touches, a drag compares their distance
 * with oldLength_ and hands the ratio and midpoint to ZoomAt, which the wheel also uses. ZoomAt
 * applies its step at once, while ScaleTo spreads the change over a tween.
 */
#include "ui/workspace/WorkspaceScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/ui/RectTransformUtility.h"

namespace workspace {
namespace {
constexpr int kScaleToProperty = 0x5ca1e;  // the key of the animated zoom (one at a time)
}

ZoomStep WorkspaceScaler::Zoom(engine::Vector3 position, float s0, engine::Vector2 centre, float ratio) {
  // MaxScale (0.5) is the lower bound and MinScale (1) the upper; std::clamp needs them in this
  // order despite the names.
  const float s1 = std::clamp(s0 * ratio, MaxScale, MinScale);
  // A content point p lies at position + p * scale in the parent, so the shift cancels the scale
  // change: position 10, centre 100, scale 1 to 0.5 gives 60, and 60 + 50 is the same 110 as
  // before.
  return {s1, {position.x + centre.x * s0 - centre.x * s1, position.y + centre.y * s0 - centre.y * s1, position.z}};
}

engine::Vector2 WorkspaceScaler::LocalPoint(engine::Vector2 screen) const {
  engine::RectTransform* c = content_.Get();
  auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, screen, nullptr);
  return local ? *local : engine::Vector2{};
}

void WorkspaceScaler::ZoomAt(engine::Vector2 screen, float ratio) {
  engine::RectTransform* c = content_.Get();
  if (!c || !std::isfinite(ratio) || ratio <= 0) return;
  const ZoomStep step = Zoom(c->localPosition(), c->localScale().x, LocalPoint(screen), ratio);
  c->SetLocalScale({step.scale, step.scale, step.scale});
  c->SetLocalPosition(step.position);
}

float WorkspaceScaler::Span() const {
  if (touches_.size() < 2) return 0;
  auto a = touches_.begin()->second, b = std::next(touches_.begin())->second;
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Needs at least two touches, as it dereferences both; OnDrag calls it only with exactly two.
engine::Vector2 WorkspaceScaler::Midpoint() const {
  auto a = touches_.begin()->second, b = std::next(touches_.begin())->second;
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void WorkspaceScaler::OnPointerDown(engine::PointerEventData& e) {
  touches_[e.pointerId] = e.position;
  if (touches_.size() == 2) oldLength_ = Span();
}

void WorkspaceScaler::OnPointerUp(engine::PointerEventData& e) { touches_.erase(e.pointerId); }

void WorkspaceScaler::OnDrag(engine::PointerEventData& e) {
  auto it = touches_.find(e.pointerId);
  if (it == touches_.end()) return;
  // Stored even for a lone finger, so the starting distance is right when a second one lands.
  it->second = e.position;
  if (touches_.size() != 2) return;
  const float d = Span();
  // Fingers that touched down on one spot give no ratio: the step is skipped, not divided by zero.
  if (oldLength_ < 1e-3f || d < 1e-3f) {
    oldLength_ = d;
    return;
  }
  const float ratio = d / oldLength_;
  oldLength_ = d;
  ZoomAt(Midpoint(), ratio);
}

void WorkspaceScaler::OnScroll(engine::PointerEventData& e) {
  if (e.scrollDelta.y == 0) return;
  // Notches multiply: 2 give 1.21, and -1 gives about 0.91.
  ZoomAt(e.position, std::pow(WheelFactor, e.scrollDelta.y));
}

void WorkspaceScaler::ScaleTo(float scale, engine::Vector2 position) {
  engine::RectTransform* c = content_.Get();
  if (!c) return;
  const float s0 = c->localScale().x;
  const float target = std::clamp(scale, MaxScale, MinScale);
  const engine::Vector3 start = c->localPosition();
  const engine::Vector3 end{start.x + position.x * (s0 - target), start.y + position.y * (s0 - target), start.z};
  engine::Tweens::Target(c, kScaleToProperty, {.duration = ScaleToSeconds, .ease = engine::Ease::QuadInOut},
                         [ref = content_, s0, target, start, end](float t, bool) {
                           engine::RectTransform* r = ref.Get();
                           if (!r) return;
                           const float k = std::clamp(t, 0.0f, 1.0f);
                           const float s = s0 + (target - s0) * k;
                           r->SetLocalScale({s, s, s});
                           // Position and scale share k, so the fixed point holds throughout the
                           // tween, not just at its end.
                           r->SetLocalPosition({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k, start.z});
                         });
}

}  // namespace workspace
