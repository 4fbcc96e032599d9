/*
 * Moves an object with one pointer and tweens its scale when the drag starts and ends. The
 * dragEvent flag decides which pair of events, press and release or drag begin and end, leads to
 * Begin and End. Begin records the pointer and the grab offset on which OnDrag relies.
 */
#include "ui/drag/Draggable.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "ui/UiMotion.h"

engine::Vector3 Draggable::PointerPoint(const engine::PointerEventData& e) const {
  // Otherwise screen pixels serve as world units, which fits an overlay canvas.
  if (raycastPosition) return e.pointerCurrentRaycast.worldPosition;
  return {e.position.x, e.position.y, 0};
}

void Draggable::Begin(engine::PointerEventData& e) {
  // A second finger cannot take over a running drag.
  if (drag_) return;
  drag_ = true;
  pointerId_ = e.pointerId;
  // Grabbed at (110, 50), an object at (100, 40) has offset (10, 10); a pointer at (130, 60) then
  // puts it at (120, 50).
  offset_ = PointerPoint(e) - transform().position();
  if (setAsLast) gameObject()->SetAsLastSibling();
  AnimateDrag(true, false);
}

void Draggable::End() {
  if (!drag_) return;
  drag_ = false;
  AnimateDrag(false, false);
}

void Draggable::OnPointerDown(engine::PointerEventData& e) {
  if (!dragEvent) Begin(e);
}
void Draggable::OnBeginDrag(engine::PointerEventData& e) {
  if (dragEvent) Begin(e);
}
void Draggable::OnPointerUp(engine::PointerEventData& e) {
  if (!dragEvent && e.pointerId == pointerId_) End();
}
void Draggable::OnEndDrag(engine::PointerEventData& e) {
  if (dragEvent && e.pointerId == pointerId_) End();
}

void Draggable::OnDrag(engine::PointerEventData& e) {
  if (!drag_ || e.pointerId != pointerId_) return;
  transform().SetPosition(PointerPoint(e) - offset_);
}

void Draggable::AnimateDrag(bool drag, bool force) {
  float from = force ? (drag ? 1.0f : dragScale) : transform().localScale().x;
  float to = drag ? dragScale : 1.0f;
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  // Without force the tween starts from the present scale, so a quick release does not make the
  // size jump.
  engine::Vector3 start = force ? engine::Vector3{from, from, from} : transform().localScale();
  engine::Tweens::Scale(gameObject(), {to, to, to}, def, start);
}
