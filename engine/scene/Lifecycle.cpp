// The lifecycle rules: when awake, enable, disable run and when routines end.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneInternal.h"

namespace engine::detail {

SceneState& State() {
  // Never destroyed, so objects left at exit are not torn down after the tables they use.
  static SceneState* s = new SceneState;
  return *s;
}

void SceneAccess::LogHookException(Component* c, const char* hook, const char* what) {
  Log::Error(std::string("Exception in ") + hook + " of '" + (c->gameObject_ ? c->gameObject_->name() : std::string()) +
             "': " + what);
}

bool SceneAccess::EffectivelyActive(const GameObject* o) {
  if (!o->activeInHierarchy_) return false;
  // Outside a destroy point nothing is dying: no walk up, so that asking costs the same however
  // deep the object sits (a long block stack is thousands of objects deep, and every component of
  // it asks while it is built).
  if (State().dying == 0) return true;
  return !DyingAbove(o);
}

bool SceneAccess::DyingAbove(const GameObject* o) {
  const std::uint64_t shape = State().shape;
  if (o->dyingAskedAt_ == shape) return o->dyingAbove_;
  // Iterative: the chain may be thousands deep. Up to the first object with a fresh answer, then
  // down again filling in.
  std::vector<const GameObject*> chain;
  bool above = false;
  for (const GameObject* p = o; p; p = p->parent_) {
    if (p->dyingAskedAt_ == shape) {
      above = p->dyingAbove_;
      break;
    }
    chain.push_back(p);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    above = above || (*it)->dying_;
    (*it)->dyingAbove_ = above;
    (*it)->dyingAskedAt_ = shape;
  }
  return above;
}

bool SceneAccess::ShouldBeEnabled(const Component* c) {
  return c->enabled_ && !c->destroyed_ && EffectivelyActive(c->gameObject_);
}

void SceneAccess::CollectTree(GameObject* root, std::vector<Component*>& out, bool activeOnly, bool skipTransforms) {
  if (activeOnly && !root->activeInHierarchy_) return;
  for (auto& c : root->components_)
    if (!skipTransforms || !c->isTransform_) out.push_back(c.get());
  for (auto& ch : root->children_) CollectTree(ch.get(), out, activeOnly, skipTransforms);
}

void SceneAccess::Sync(const std::vector<Component*>& components, GameObject* deferRoot) {
  // Disables first: they never wait, so subscribers see a consistent state at once.
  for (Component* c : components) {
    if (c->destroyed_) continue;
    if (c->enableDelivered_ && !ShouldBeEnabled(c)) {
      c->enableDelivered_ = false;
      CallOnDisable(c);
    }
    if (!EffectivelyActive(c->gameObject_)) Routines::StopOwner(c->id());
  }
  SceneState& s = State();
  if (s.activationSuspended > 0) {
    if (deferRoot) s.deferredActivation.push_back(deferRoot->ref());
    return;
  }
  // Two passes so no enable runs before a sibling's awake.
  for (Component* c : components) {
    if (c->awoken_ || c->destroyed_ || !EffectivelyActive(c->gameObject_)) continue;
    c->awoken_ = true;
    CallAwake(c);
  }
  for (Component* c : components) {
    if (c->enableDelivered_ || !c->awoken_ || !ShouldBeEnabled(c)) continue;
    c->enableDelivered_ = true;
    if (!c->started_ && !c->startQueued_ && !c->isTransform_) {
      c->startQueued_ = true;
      s.startQueue.push_back(c->ref());
    }
    CallOnEnable(c);
  }
}

void SceneAccess::SyncTree(GameObject* root) {
  std::vector<Component*> comps;
  CollectTree(root, comps, false, false);
  Sync(comps, root);
}

void SceneAccess::RunDeferredActivation() {
  SceneState& s = State();
  std::vector<Ref<GameObject>> roots;
  roots.swap(s.deferredActivation);
  std::vector<Component*> comps;
  for (auto& r : roots)
    if (GameObject* o = r.Get()) CollectTree(o, comps, false, false);
  // A subtree recorded twice (or inside another) lists components twice; the sync is idempotent.
  Sync(comps, nullptr);
}

void SceneAccess::RecomputeActive(GameObject* o) {
  bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
  const bool active = o->activeSelf_ && parentActive;
  if (active != o->activeInHierarchy_) ShapeChanged();
  o->activeInHierarchy_ = active;
  for (auto& ch : o->children_) RecomputeActive(ch.get());
}

void SceneAccess::NotifyParentChanged(GameObject* o) {
  for (auto& c : o->components_)
    if (!c->destroyed_ && (c->awoken_ || c->isTransform_)) CallParentChanged(c.get());
  for (std::size_t i = 0; i < o->children_.size(); ++i) NotifyParentChanged(o->children_[i].get());
}

void SceneAccess::NotifyChildrenChanged(GameObject* o) {
  if (!o) return;
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->destroyed_ && (c->awoken_ || c->isTransform_)) CallChildrenChanged(c);
  }
}

ChildList& SceneAccess::ContainerOf(GameObject* o) {
  if (o->parent_) return o->parent_->children_;
  return o->persistentRoot_ ? State().persistentRoots : State().screenRoots;
}

std::unique_ptr<GameObject> SceneAccess::Detach(GameObject* o) {
  ChildList& list = ContainerOf(o);
  const std::ptrdiff_t at = list.IndexOf(o);
  if (at < 0) return nullptr;
  std::unique_ptr<GameObject> owned = list.Take(static_cast<std::size_t>(at));
  ShapeChanged();
  return owned;
}

}  // namespace engine::detail
