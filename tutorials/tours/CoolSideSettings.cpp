/*
 * Opens and closes the panel with a height tween that starts from the current preferred height,
 * not from a fixed end.
 */
#include "tutorials/tours/CoolSideSettings.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"

void CoolSideSettings::Awake() { layoutElement_ = GetComponent<engine::LayoutElement>(); }

void CoolSideSettings::Show(bool show) {
  if (show == visible) return;
  visible = show;
  engine::LayoutElement* element = layoutElement_.Get();
  if (!element) return;
  engine::TweenDef def{.duration = 0.5, .ease = engine::Ease::QuadInOut, .key = this};
  // Captures a ref, since the element may be gone when the tween calls.
  def.onUpdate = [e = layoutElement_](float h) {
    if (auto* l = e.Get()) l->SetPreferredHeight(h);
  };
  engine::Tweens::Value(def, element->preferredHeight(), show ? kShownHeight : kHiddenHeight);
}
