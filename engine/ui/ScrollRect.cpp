/*
 * Moves a content rectangle inside a view by writing its anchoredPosition. Drag and wheel handlers
 * place the content directly, while LateUpdate adds spring-back, coasting and velocity tracking,
 * then reports changes. They share cached view and content bounds, both in the view's local space;
 * these must be refreshed by UpdateBounds before an offset is calculated. A view found at rest
 * remembers what it read and skips later frames until that differs.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectOf(gameObject());
}

// Passes the content's world corners through the view's inverse transform, so scale and rotation
// between the two are included; a rotated content yields its enclosing box.
Bounds2 ScrollRect::ContentBoundsInView() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vector3& w : c->GetWorldCorners()) {
    Vector3 p = v->InverseTransformPoint(w);
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = viewRect();
  if (!v) return;
  Rect r = v->rect();
  viewBounds_ = {r.center(), r.size()};
  // Content smaller than the view is grown first, so it has no hidden part to scroll through.
  if (RectTransform* c = content.Get()) contentBounds_ = GrowContentToView(viewBounds_, ContentBoundsInView(), c->pivot());
  else contentBounds_ = {};
}

// `delta` is a move not yet applied to the content, which lets callers correct a position before
// writing it.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  if (movementType == MovementType::Unrestricted) return {};
  return ScrollOffset(viewBounds_, contentBounds_, horizontal, vertical, delta);
}

// A disabled axis keeps its present value whatever the caller asks. The bounds are refreshed after
// a write so that the next offset sees the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!(p == cur)) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float cs = Get(contentBounds_.size, a), vs = Get(viewBounds_.size, a);
    float vmin = Get(viewBounds_.min(), a), cmin = Get(contentBounds_.min(), a);
    // With nothing hidden the division below would be by zero, so the answer is just one end or
    // the other. Otherwise, a view starting at 0 with size 100 and content starting at -50 with
    // size 300 give 50 / 200 = 0.25.
    if (cs <= vs || Approximately(cs, vs)) At(out, a) = vmin > cmin ? 1.0f : 0.0f;
    else At(out, a) = (vmin - cmin) / (cs - vs);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = Get(contentBounds_.size, axis) - Get(viewBounds_.size, axis);
  // The inverse of normalizedPosition: with 200 units hidden and the view starting at 0, a value
  // of 0.25 puts the content's lower edge at -50.
  float targetMin = Get(viewBounds_.min(), axis) - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float next = Get(ap, axis) + targetMin - Get(contentBounds_.min(), axis);
  if (std::fabs(Get(ap, axis) - next) > 0.01f) {
    At(ap, axis) = next;
    c->SetAnchoredPosition(ap);
    // Left-over speed would carry the content away from the place just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !content.Get()) return;
  UpdateBounds();
  pointerStartLocal_ = {};
  if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position, e.pressEventCamera()))
    pointerStartLocal_ = *local;
  // OnDrag measures from this start pair rather than adding up steps, so rounding and the rubber
  // band don't accumulate during a drag.
  contentStartPosition_ = content.Get()->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // The velocity is kept, and LateUpdate coasts on it from here.
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content.Get()) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position, e.pressEventCamera());
  if (!local) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (*local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content.Get()->anchoredPosition());
  // Adding the offset puts the content exactly at its end; the elastic case then lets part of the
  // pull show. Pulled 50 past the end of a 100-unit view, offset is -50, RubberDelta gives about
  // -21.6, and the content rests about 21.6 past the end.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content.Get()) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel up shows earlier rows
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis: (3, 1) moves a vertical list by
    // 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content.Get()->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped content is held back here; elastic content may pass its end and is sprung back by
  // LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content.Get()->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnEnable() {
  // Makes the next LateUpdate take a fresh baseline, so changes made while disabled raise no
  // event.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
  if (RectTransform* r = RectOf(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

// The last value sets `valid`; a default Rest has it false and so can never match.
ScrollRect::Rest ScrollRect::RestNow() const {
  return {SceneChanges::Revision(), Scene::ShapeRevision(), content.Get(), viewRect(), horizontal, vertical, movementType, true};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  // A view at rest stays at rest while nothing anywhere moved: a screen of scroll views costs none.
  const bool still = !dragging_ && !scrolling_ && velocity_ == Vector2{};
  if (still && hasPrev_ && rest_ == RestNow()) return;
  if (!still) FrameDemand::Next();  // inertia and the elastic ends move on with each frame
  // The old record is void until this frame has shown again that nothing moves.
  rest_.valid = false;
  bool atRest = still && hasPrev_;
  UpdateBounds();
  if (!hasPrev_) UpdatePrevData();
  float dt = Time::UnscaledDeltaTime();
  if (!(dt > 0)) atRest = false;  // nothing was worked out
  if (dt > 0) {
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
      atRest = false;
      Vector2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && Get(offset, a) != 0) {
          float speed = Get(velocity_, a);
          // A wheel push past the end returns three times as slowly, 0.3 s instead of 0.1 s by
          // default, so that successive notches don't fight the spring.
          float smooth = scrolling_ ? elasticity * 3 : elasticity;
          // The target is the present position plus the offset, worked out anew each frame, so the
          // spring follows content that resizes on the way.
          At(position, a) = SmoothDamp(Get(c->anchoredPosition(), a), Get(c->anchoredPosition(), a) + Get(offset, a), speed, smooth, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
          // 1000 is 135 after one second however it is divided. The decay alone would not reach
          // zero, hence the cut below 1.
          float v = Get(velocity_, a) * std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          At(velocity_, a) = v;
          At(position, a) += v * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_) {
      // prevPosition_ must still hold the last recorded place here, so UpdatePrevData runs only
      // later.
      Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends towards the measured speed, a fifth of the way at dt = 0.02, so one uneven frame
      // doesn't decide the speed at release.
      velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
    }
  }
  if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || !(c->anchoredPosition() == prevPosition_)) {
    atRest = false;
    onValueChanged.Invoke(normalizedPosition());
    // Recorded after the listeners ran: a position they set through SetNormalizedPosition joins
    // the baseline and raises no second event next frame.
    UpdatePrevData();
  }
  // Cleared only now, so a wheel event affects one late update.
  scrolling_ = false;
  // Reached with atRest still true only if the frame began still, had dt > 0, and found no offset
  // and no change.
  if (atRest) rest_ = RestNow();
}

}  // namespace engine
