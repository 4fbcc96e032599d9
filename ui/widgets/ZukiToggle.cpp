/*
 * A change of state takes effect at once and the tween merely catches the graphics up, through the
 * same ApplyGraphics that Start uses to show the initial state without motion.
 */
#include "ui/widgets/ZukiToggle.h"

#include "engine/routine/Tween.h"
#include "ui/UiMotion.h"

void ZukiToggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  engine::Ref<ZukiToggle> self = ref<ZukiToggle>();
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadOut, this);
  // The tween looks the toggle up on each update, so one that is gone is skipped.
  def.onUpdate = [self](float f) {
    if (auto* t = self.Get()) t->ApplyGraphics(f);
  };
  engine::Tweens::Value(def, on ? 0.0f : 1.0f, on ? 1.0f : 0.0f);
  onValueChanged.Raise(on);
}

void ZukiToggle::OnPointerClick(engine::PointerEventData&) { SetIsOn(!isOn_); }

void ZukiToggle::ApplyGraphics(float f) {
  if (auto* g = background.Get()) g->SetColor(engine::Color::Lerp(backgroundOff, backgroundOn, f));
  if (auto* g = icon.Get()) {
    g->SetColor(engine::Color::Lerp(iconOff, iconOn, f));
    g->transform().SetLocalEulerZ(f * iconTilt);
  }
  if (auto* k = knob.Get()) {
    // Both anchors move to the fraction f, so the knob crosses its parent's width whatever its
    // size.
    k->SetAnchorMin({f, 0.5f});
    k->SetAnchorMax({f, 0.5f});
  }
}
