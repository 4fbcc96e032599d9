/*
 * Saves the scale at the press and restores it on release or disable. `pressed_` lets only the
 * first press save, so a second one cannot shrink it further.
 */
#include "ui/kit/PressFeedback.h"

#include "engine/scene/GameObject.h"

namespace kit {

void PressFeedback::OnPointerDown(engine::PointerEventData&) {
  if (pressed_) return;
  pressed_ = true;
  scale_ = transform().localScale();
  transform().SetLocalScale(scale_ * PressedScale);
}

void PressFeedback::OnPointerUp(engine::PointerEventData&) { Release(); }

void PressFeedback::OnDisable() { Release(); }

void PressFeedback::Release() {
  if (!pressed_) return;
  pressed_ = false;
  transform().SetLocalScale(scale_);
}

}  // namespace kit
