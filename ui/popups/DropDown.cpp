/*
 * Folds a panel by tweening its layout height. Start must find the layout element first; until
 * then Show only records the wanted state.
 */
#include "ui/popups/DropDown.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "ui/UiMotion.h"

void DropDown::Start() {
  layoutElement_ = gameObject()->GetComponent<engine::LayoutElement>();
  if (auto* e = layoutElement_.Get()) height = e->preferredHeight();
}

void DropDown::Show(bool show) {
  visible = show;
  auto* e = layoutElement_.Get();
  if (!e) return;
  engine::Ref<engine::LayoutElement> element = layoutElement_;
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  def.onUpdate = [element](float h) {
    if (auto* le = element.Get()) le->SetPreferredHeight(h);
  };
  // Starts from the height of the moment, so a reversal halfway does not jump.
  engine::Tweens::Value(def, e->preferredHeight(), show ? height : 0.0f);
}
