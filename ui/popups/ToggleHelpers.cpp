/*
 * Awake subscribes to the toggle's later changes and OnEnable applies the state it already has,
 * both through Changed, which each subclass defines.
 */
#include "ui/popups/ToggleHelpers.h"

#include "engine/scene/GameObject.h"

engine::Toggle* ToggleCompanion::toggle() {
  if (!toggle_) toggle_ = gameObject()->GetComponent<engine::Toggle>();
  return toggle_.Get();
}

void ToggleCompanion::Awake() {
  engine::Ref<ToggleCompanion> self = ref<ToggleCompanion>();
  if (auto* t = toggle())
    connection_ = SignalConnection<bool>(t, t->onValueChanged, [self](bool on) {
      if (auto* s = self.Get()) s->Changed(on);
    });
}

void ToggleCompanion::OnEnable() {
  // ToggleSeparateAction opts out, so enabling it raises neither of its events.
  if (auto* t = toggle(); t && AppliesOnEnable()) Changed(t->isOn());
}

void ToggleGraphicColor::Changed(bool isOn) {
  if (auto* g = target.Get()) g->SetColor(isOn ? on : off);
}

void ToggleGraphicSwap::Changed(bool isOn) {
  if (auto* t = toggle())
    if (auto* g = t->targetGraphic.Get()) g->SetEnabled(!isOn);
}
