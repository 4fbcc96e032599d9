#pragma once
// Scene internals shared by the scene's own .cpp files. Not for use outside engine/scene.
#include <exception>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine::detail {

struct DestroyRequest {
  Ref<GameObject> object;
  Ref<Component> component;
  double dueTime = 0;
};

struct SceneState {
  ChildList screenRoots;
  ChildList persistentRoots;

  int dying = 0;  // objects marked dying (in the destroy point) and not yet freed
  int activationSuspended = 0;                   // > 0 inside Instantiate and screen builds
  std::vector<Ref<GameObject>> deferredActivation;  // subtrees whose awakes wait for the outermost build
  std::vector<Ref<Component>> startQueue;
  std::vector<DestroyRequest> destroyRequests;
  std::vector<std::unique_ptr<GameObject>> deadObjects;  // freed after all hooks of the destroy point
  std::vector<std::unique_ptr<Component>> deadComponents;

  std::map<std::string, std::function<void()>, std::less<>> screens;
  std::function<void(const std::string&)> afterEachScreen;
  std::optional<std::string> pendingScreen;
  std::string currentScreen;
  // The update phases' components, collected again only when the tree's shape changed: at rest
  // a frame walks no tree. `shape` counts every change of which components sit where and which
  // objects are active.
  // Each phase's list leaves out the components whose hook for it is the empty default; `skips`
  // counts the components found so, which also calls for a new list.
  struct PhaseBuffer {
    std::vector<Component*> components;
    std::uint64_t shape = 0;
    std::uint64_t skips = 0;
  };
  PhaseBuffer updateBuffer, lateUpdateBuffer;
  std::uint64_t shape = 1;
  std::uint64_t skips = 0;
  int phaseDepth = 0;
};
SceneState& State();

// The scene's access to the private parts of objects and components.
struct SceneAccess {
  // Brings the lifecycle of these components in line with their state: disables (and ends routines on
  // inactive objects) at once; awakes, then enables, unless a build is in progress (then `deferRoot`
  // waits for the end of the build).
  static void Sync(const std::vector<Component*>& components, GameObject* deferRoot);
  static void SyncTree(GameObject* root);
  // Awakes then enables every deferred subtree (end of the outermost build).
  static void RunDeferredActivation();
  static void CollectTree(GameObject* root, std::vector<Component*>& out, bool activeOnly, bool skipTransforms);
  // Components came or went, objects moved in the tree or changed their activity.
  static void ShapeChanged() { ++State().shape; }
  static bool EffectivelyActive(const GameObject* o);
  static bool DyingAbove(const GameObject* o);
  static bool ShouldBeEnabled(const Component* c);
  static void RecomputeActive(GameObject* o);
  static void NotifyParentChanged(GameObject* o);
  static void NotifyChildrenChanged(GameObject* o);

  // Containers: the parent's children or the root list the object sits in.
  static ChildList& ContainerOf(GameObject* o);
  static std::unique_ptr<GameObject> Detach(GameObject* o);

  // Destroy point parts.
  static void DisableForDestroy(GameObject* root);
  static void DestroyTree(GameObject* root);
  static void DestroyComponentNow(Component* c);
  static void RunComponentDestroyHook(Component* c);

  // Runs one hook; an exception escaping it is logged ("Exception in Update of 'name': ...") and the
  // frame goes on, so one faulty component cannot stop the app.
  template <class... A>
  static void Call(Component* c, const char* hook, void (Component::*fn)(A...), A... args) {
    try {
      (c->*fn)(args...);
    } catch (const std::exception& e) {
      LogHookException(c, hook, e.what());
    } catch (...) {
      LogHookException(c, hook, "unknown exception");
    }
  }
  static void LogHookException(Component* c, const char* hook, const char* what);
  static void CallAwake(Component* c) { Call(c, "Awake", &Component::Awake); }
  static void CallOnEnable(Component* c) { Call(c, "OnEnable", &Component::OnEnable); }
  static void CallOnDisable(Component* c) { Call(c, "OnDisable", &Component::OnDisable); }
  static void CallOnDestroy(Component* c) { Call(c, "OnDestroy", &Component::OnDestroy); }
  static void CallStart(Component* c) { Call(c, "Start", &Component::Start); }
  static void CallUpdate(Component* c) { Call(c, "Update", &Component::Update); }
  static void CallLateUpdate(Component* c) { Call(c, "LateUpdate", &Component::LateUpdate); }
  static void CallFocus(Component* c, bool f) { Call(c, "OnApplicationFocus", &Component::OnApplicationFocus, f); }
  static void CallParentChanged(Component* c) { Call(c, "OnTransformParentChanged", &Component::OnTransformParentChanged); }
  static void CallChildrenChanged(Component* c) { Call(c, "OnTransformChildrenChanged", &Component::OnTransformChildrenChanged); }

  // The empty default hooks report themselves: the phases leave such components out from then on.
  static void NoUpdate(Component* c) {
    if (!c->noUpdate_) ++State().skips;
    c->noUpdate_ = true;
  }
  static void NoLateUpdate(Component* c) {
    if (!c->noLateUpdate_) ++State().skips;
    c->noLateUpdate_ = true;
  }
  static bool SkipsUpdate(const Component* c) { return c->noUpdate_; }
  static bool SkipsLateUpdate(const Component* c) { return c->noLateUpdate_; }

  static bool& DestroyRequested(GameObject* o) { return o->destroyRequested_; }
  static bool& DestroyRequested(Component* c) { return c->destroyRequested_; }
  static bool& Dying(GameObject* o) { return o->dying_; }
  static bool& PersistentRoot(GameObject* o) { return o->persistentRoot_; }
  static GameObject*& Parent(GameObject* o) { return o->parent_; }
  static ChildList& Children(GameObject* o) { return o->children_; }
  static std::vector<std::unique_ptr<Component>>& Components(GameObject* o) { return o->components_; }
  static bool IsTransform(const Component* c) { return c->isTransform_; }
  static void MarkTransform(Component* c) { c->isTransform_ = true; }
  static bool Started(const Component* c) { return c->started_; }
  static bool Delivered(const Component* c) { return c->enableDelivered_; }
  static bool& StartQueued(Component* c) { return c->startQueued_; }
  static bool& StartedRef(Component* c) { return c->started_; }
  static bool Destroyed(const Component* c) { return c->destroyed_; }
};

// One destroy point for many roots: all disables, then all destroys, then the memory goes.
void TearDown(std::vector<GameObject*> roots);
// Frame loop only, after the frame: the frames pending starts and delayed destroys need
// (FrameDemand).
void DemandSceneFrames();

}  // namespace engine::detail
