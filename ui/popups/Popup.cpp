/*
 * Runs one scale and alpha tween in both directions: Start takes it from 0 to 1, DestroyThis from
 * 1 to 0 with the object's destruction as the final action.
 */
#include "ui/popups/Popup.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/UiMotion.h"

void Popup::Start() {
  canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
  if (animate) Animate(0, 1);
}

void Popup::Animate(float start, float end, std::function<void()> action) {
  if (auto* g = canvasGroup_.Get()) {
    g->SetInteractable(false);
    // Keeps catching taps while not interactable, so that they do not reach what lies behind.
    g->SetBlocksRaycasts(true);
  }
  engine::Ref<Popup> self = ref<Popup>();
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  def.onUpdate = [self](float v) {
    auto* p = self.Get();
    if (!p) return;
    p->transform().SetLocalScale({v, v, v});
    if (auto* g = p->canvasGroup_.Get()) g->SetAlpha(v);
  };
  def.onComplete = [self, action = std::move(action)] {
    if (auto* p = self.Get())
      if (auto* g = p->canvasGroup_.Get()) g->SetInteractable(true);
    // Not guarded by the check above, so an action cannot assume that the pop-up still exists.
    if (action) action();
  };
  engine::Tweens::Value(def, start, end);
}

void Popup::DestroyThis() {
  if (closing_) return;
  closing_ = true;
  if (!animate) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Ref<engine::GameObject> self = gameObject()->ref();
  Animate(1, 0, [self] { engine::Destroy(self.Get()); });
  engine::GameObject* content = content_.Get();
  if (!content) return;
  // No owner is given, unlike in Animate: OnDestroy cancels the tweens keyed to this pop-up, and
  // the glide must not be cut short with them.
  engine::TweenDef glide = UiMotion::Def(0.2, engine::Ease::QuadInOut, nullptr);
  if (contentScale_ && content->transform().localScale() != *contentScale_) engine::Tweens::Scale(content, *contentScale_, glide);
  if (contentPosition_ && content->transform().localPosition() != *contentPosition_) engine::Tweens::MoveLocal(content, *contentPosition_, glide);
}

void Popup::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
