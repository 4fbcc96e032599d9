/*
 * Turns a drag, measured in the parent pad's local space, into an axis value, places the handle by
 * it and raises onAxisChanged. The press sets origin_, from which later drags are measured;
 * release and disabling both send zero.
 */
#include "live/Joystick.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

std::optional<engine::Vector2> Joystick::InPad(const engine::PointerEventData& e) const {
  auto* pad = dynamic_cast<engine::RectTransform*>(transform().parent());
  if (!pad) return std::nullopt;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, e.position, e.pressEventCamera());
}

void Joystick::SetHandle(engine::Vector2 v) {
  auto* handle = dynamic_cast<engine::RectTransform*>(&transform());
  if (!handle) return;
  // Maps -1..1 to anchors 0..1: x = 0.5 gives 0.75. The zero offset below leaves placement to the
  // anchors alone.
  const engine::Vector2 at{(v.x + 1) / 2, (v.y + 1) / 2};
  handle->SetAnchors(at, at);
  handle->SetAnchoredPosition({0, 0});
}

void Joystick::OnPointerDown(engine::PointerEventData& e) {
  if (auto p = InPad(e)) origin_ = *p;
}

void Joystick::OnDrag(engine::PointerEventData& e) {
  auto p = InPad(e);
  auto* pad = dynamic_cast<engine::RectTransform*>(transform().parent());
  if (!p || !pad) return;
  const engine::Vector2 size = pad->size();
  if (size.x <= 0 || size.y <= 0) return;
  // On a pad 200 wide, 50 right of origin_ gives 50 / 100 = 0.5.
  engine::Vector2 v{(p->x - origin_.x) / (size.x / 2), (p->y - origin_.y) / (size.y / 2)};
  const float length = v.Magnitude();
  if (length > 1) v = {v.x / length, v.y / length};
  SetHandle(v);
  onAxisChanged.Raise(v);
}

void Joystick::OnPointerUp(engine::PointerEventData&) {
  SetHandle({0, 0});
  onAxisChanged.Raise({0, 0});
}

void Joystick::OnDisable() {
  SetHandle({0, 0});
  onAxisChanged.Raise({0, 0});
}
