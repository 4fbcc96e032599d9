/*
 * Drags content with a single pointer and passes the full-size click on to the scaler. A press
 * records the gap between pointer and content, and each drag keeps that gap, so the content does
 * not jump to the finger.
 */
#include "ui/workspace/WorkspaceScroller.h"

#include "engine/ui/RectTransformUtility.h"

namespace workspace {

engine::Vector3 WorkspaceScroller::WorldPoint(engine::Vector2 screen) const {
  const engine::RectTransform* c = content_.Get();
  const auto* parent = c ? dynamic_cast<const engine::RectTransform*>(c->parent()) : nullptr;
  if (parent)
    if (auto p = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, screen, nullptr)) return *p;
  return {screen.x, screen.y, 0};
}

void WorkspaceScroller::OnPointerDown(engine::PointerEventData& e) {
  ++down_;
  if (drag_) {
    // The finger left behind cannot resume the scroll: drag_ is set only by a press that finds no
    // other pointer down.
    drag_ = false;  // a second finger: the pinch takes over
    return;
  }
  engine::RectTransform* c = content_.Get();
  if (!c || down_ > 1) return;
  drag_ = true;
  pointerId_ = e.pointerId;
  offset_ = WorldPoint(e.position) - c->position();
}

void WorkspaceScroller::OnPointerUp(engine::PointerEventData& e) {
  if (down_ > 0) --down_;
  if (drag_ && e.pointerId == pointerId_) drag_ = false;
}

void WorkspaceScroller::OnDrag(engine::PointerEventData& e) {
  engine::RectTransform* c = content_.Get();
  if (!drag_ || !c || e.pointerId != pointerId_) return;
  c->SetPosition(WorldPoint(e.position) - offset_);
}

void Zoom100::Click() {
  WorkspaceScaler* scaler = scaler_.Get();
  engine::RectTransform* c = scaler ? scaler->content() : nullptr;
  if (!c) return;
  // ScaleTo takes its fixed point in the content's local units, hence the conversion from world
  // position.
  const engine::Vector3 local = c->InverseTransformPoint(gameObject()->transform().position());
  scaler->ScaleTo(1, {local.x, local.y});
}

}  // namespace workspace
