// Deferred destroy: requests, the destroy point and screen teardown.
#include <algorithm>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInternal.h"

namespace engine {

using detail::SceneAccess;
using detail::State;

void Destroy(GameObject* object, double delaySeconds) {
  if (!object || !object->HandleLive()) return;
  bool& requested = SceneAccess::DestroyRequested(object);
  if (requested) return;
  requested = true;
  State().destroyRequests.push_back({object->ref(), {}, Time::FrameTime() + std::max(0.0, delaySeconds)});
}

void Destroy(Component* component, double delaySeconds) {
  if (!component || !component->HandleLive()) return;
  if (SceneAccess::IsTransform(component)) {
    Log::Error("Destroy: the Transform of '" + component->gameObject()->name() + "' goes only with its object");
    return;
  }
  bool& requested = SceneAccess::DestroyRequested(component);
  if (requested) return;
  requested = true;
  State().destroyRequests.push_back({{}, component->ref(), Time::FrameTime() + std::max(0.0, delaySeconds)});
}

namespace detail {

void SceneAccess::DisableForDestroy(GameObject* root) {
  if (!root->dying_) ++State().dying;
  root->dying_ = true;
  SceneAccess::ShapeChanged();
  SyncTree(root);  // dying objects count as inactive: every delivered enable gets its disable, pre-order
}

void SceneAccess::RunComponentDestroyHook(Component* c) {
  if (c->destroyed_) return;
  c->destroyed_ = true;
  Routines::StopOwner(c->id());
  if (c->awoken_) CallOnDestroy(c);
}

namespace {
// Destroy hooks of one object, then its children as they are after those hooks: a child a hook moved
// out of the dying subtree is not visited and survives.
void DestroyNode(GameObject* node) {
  auto& comps = SceneAccess::Components(node);
  for (std::size_t i = 0; i < comps.size(); ++i) SceneAccess::RunComponentDestroyHook(comps[i].get());
  for (auto& c : comps) c->ReleaseHandle();
  node->ReleaseHandle();
  std::vector<GameObject*> children;
  for (auto& ch : SceneAccess::Children(node)) children.push_back(ch.get());
  for (GameObject* ch : children)
    if (SceneAccess::Parent(ch) == node && ch->HandleLive()) DestroyNode(ch);
}
// Objects moved between dying objects by a hook may have missed their turn: catch them up.
bool SweepMissed(GameObject* node) {
  bool missed = false;
  if (node->HandleLive()) {
    DestroyNode(node);
    missed = true;
  }
  for (std::size_t i = 0; i < SceneAccess::Children(node).size(); ++i)
    missed |= SweepMissed(SceneAccess::Children(node)[i].get());
  return missed;
}
}  // namespace

void SceneAccess::DestroyTree(GameObject* root) {
  GameObject* oldParent = root->parent_;
  DestroyNode(root);
  while (SweepMissed(root)) {
  }
  std::unique_ptr<GameObject> owned = Detach(root);
  if (owned) State().deadObjects.push_back(std::move(owned));
  NotifyChildrenChanged(oldParent && oldParent->HandleLive() ? oldParent : nullptr);
}

void SceneAccess::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    CallOnDisable(c);
  }
  RunComponentDestroyHook(c);
  c->ReleaseHandle();
  auto& list = c->gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != list.end()) {
    const bool inherited = c->inheritedByChildren_;
    State().deadComponents.push_back(std::move(*it));
    list.erase(it);
    ShapeChanged();
    if (inherited) c->gameObject_->RecountInherited();
  }
}

}  // namespace detail

void Scene::RunDestroyPoint() {
  auto& s = State();
  // Requests made by hooks (without delay) join this point; loop until none is due.
  for (;;) {
    std::vector<detail::DestroyRequest> due;
    const double now = Time::FrameTime();
    auto split = std::stable_partition(s.destroyRequests.begin(), s.destroyRequests.end(),
                                       [now](const detail::DestroyRequest& r) { return !(now >= r.dueTime); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(s.destroyRequests.end()));
    s.destroyRequests.erase(split, s.destroyRequests.end());
    if (due.empty()) break;
    for (auto& r : due) {
      if (GameObject* o = r.object.Get()) {
        SceneAccess::DisableForDestroy(o);
        SceneAccess::DestroyTree(o);
      } else if (Component* c = r.component.Get()) {
        SceneAccess::DestroyComponentNow(c);
      }
    }
  }
  s.deadComponents.clear();
  s.deadObjects.clear();
}

void detail::DemandSceneFrames() {
  auto& s = State();
  if (!s.startQueue.empty()) FrameDemand::Next();
  for (const detail::DestroyRequest& r : s.destroyRequests) FrameDemand::ByFrameTime(r.dueTime);
}

namespace detail {
// One destroy point for many roots: every disable first (all subscribers still exist), then every destroy.
void TearDown(std::vector<GameObject*> roots) {
  std::vector<Ref<GameObject>> refs;
  for (GameObject* r : roots) refs.push_back(r->ref());
  for (auto& r : refs)
    if (GameObject* o = r.Get()) SceneAccess::DisableForDestroy(o);
  for (auto& r : refs)
    if (GameObject* o = r.Get()) SceneAccess::DestroyTree(o);
  Scene::RunDestroyPoint();  // destroys the hooks asked for, and frees the memory
}
}  // namespace detail

}  // namespace engine
