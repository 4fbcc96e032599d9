/*
 * Folds the canvas groups at and above an object into one alpha or one interaction answer, and
 * reports changes. ForGroups supplies the walk for both queries. Setters ignore unchanged values;
 * those that affect drawing or hits mark the draw cache, and those that affect interaction notify
 * the listeners below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForGroups(const GameObject* object, F&& f) {
  for (const GameObject* o = object ? object->InheritedHolder() : nullptr; o; o = o->HolderAbove()) {
    bool stop = false;
    ForEachUi<CanvasGroup>(o, [&](CanvasGroup& g, Component&) {
      // The flag also skips the remaining groups on this same object once one has ended the walk.
      if (stop || !g.enabled()) return;
      if (!f(g) || g.ignoreParentGroups()) stop = true;
    });
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1;
  ForGroups(object, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  ForGroups(object, [&](const CanvasGroup& g) {
    // Returning the value ends the walk at the first non-interactable group, so a later one cannot
    // overwrite the false.
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

void CanvasGroup::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (ignoreParentGroups_ == v) return;
  ignoreParentGroups_ = v;
  drawcache::Mark(gameObject());
  Notify();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
  if (v == blocksRaycasts_) return;
  blocksRaycasts_ = v;
  drawcache::Mark(gameObject());
}

void CanvasGroup::SetAlpha(float a) {
  if (a == alpha_) return;
  alpha_ = a;
  drawcache::Mark(gameObject());
}

void CanvasGroup::Notify() {
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy()) return;
  // The listener interface is not a Component, hence the cross-cast to test whether it is enabled.
  for (auto* l : go->GetComponentsInChildren<ICanvasGroupListener>())
    if (auto* c = dynamic_cast<Component*>(l); c && c->isActiveAndEnabled()) l->OnCanvasGroupChanged();
}

}  // namespace engine
