/*
 * Shows one dialog at a time: each refresh works out the front one afresh from the layer's
 * children, so no order is stored.
 */
#include "ui/kit/DialogQueue.h"

#include "engine/scene/GameObject.h"

namespace kit {

engine::GameObject* DialogQueue::Front() const {
  for (int i = 0; i < gameObject()->childCount(); ++i) {
    auto* child = gameObject()->child(i);
    if (child != backdrop_.Get() && child->activeSelf() && !child->IsDestroying()) return child;
  }
  return nullptr;
}

void DialogQueue::Refresh() {
  engine::GameObject* front = Front();
  for (int i = 0; i < gameObject()->childCount(); ++i) {
    auto* child = gameObject()->child(i);
    if (child == backdrop_.Get()) continue;
    auto* group = child->GetComponent<engine::CanvasGroup>();
    if (!group) group = child->AddComponent<engine::CanvasGroup>();
    // A waiting dialog is hidden through its group and stays active, because Front passes over
    // inactive children and would never reach its turn.
    const bool shown = child == front;
    group->SetAlpha(shown ? 1.f : 0.f);
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
  }
  if (auto* backdrop = backdrop_.Get(); backdrop && backdrop->activeSelf() != (front != nullptr)) backdrop->SetActive(front != nullptr);
}

}  // namespace kit
