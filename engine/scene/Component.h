#pragma once
// Component: the base of every behaviour on a GameObject.
//
// Lifecycle (the frame loop drives it; see FrameLoop.h for the order within a frame):
//   Awake      once, when the object is first active in the hierarchy (also for a disabled component);
//              every component of the activated subtree exists with its template values.
//   OnEnable   each time the component becomes enabled on an active object; first right after awake.
//              Awake has run for the whole activated subtree.
//   Start      once, at the next start point; never inside the creating call; before the first update
//              and drawing; layout has run. A component disabled or inactive at its start point starts
//              at the first start point after it is enabled and active.
//   Update / LateUpdate  every frame for started, enabled components on active objects.
//   OnDisable  on disable or deactivation, and before destroy; only after an enable. All components
//              still exist.
//   OnDestroy  once, at the destroy point, if awake ran; disable has run.
// Phases visit objects in hierarchy order over a snapshot: a component added during a phase first runs
// in the next one; a component disabled before its turn is skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class MessageTable;
struct UiTypeRoles;
namespace detail {
struct SceneAccess;
}

class Component : public Object {
public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Takes effect at once: OnEnable / OnDisable run inside this call when the object is active.
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being torn down.
  bool isActiveAndEnabled() const;
  // True from Destroy() (of this component or its object) until it is gone.
  bool IsDestroying() const;

  // A weak handle to this component as T (null handle when it is not a T).
  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(dynamic_cast<T*>(this));
  }

  // Starts a routine owned by this component; it runs synchronously up to its first wait. On an
  // inactive object it logs and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Shortcuts to the object's queries.
  template <class T>
  T* GetComponent() const;

  // The type's accepted message names; see Messages.h. Call the base's first.
  virtual void DeclareMessages(MessageTable& table);

protected:
  // Hooks run on the main thread; an exception escaping one is logged and the frame goes on.
  // Awake: every component of the activated subtree exists with its template values.
  virtual void Awake() {}
  // OnEnable: awake has run for the whole activated subtree.
  virtual void OnEnable() {}
  // Start: layout has run; this is before the component's first update and first drawing.
  virtual void Start() {}
  // Update: every frame, after input and the main-thread queue. A type that does not override it is
  // left out of the update phase after its first call, so it costs nothing a frame (an override
  // never calls this one: it would drop out too).
  virtual void Update();
  // LateUpdate: after every update, routine and tween of the frame; left out the same way.
  virtual void LateUpdate();
  // OnDisable: every component still exists (also before OnDestroy).
  virtual void OnDisable() {}
  // OnDestroy: disable has run; handles to this component read as gone once it returns.
  virtual void OnDestroy() {}
  // The application gained (true) or lost focus; open pointers are already released.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // The object got a new parent (also for every object below it).
  virtual void OnTransformParentChanged() {}
  // A child of the object was added, removed, reordered, activated or deactivated.
  virtual void OnTransformChildrenChanged() {}

  struct InheritedByChildren {};
  explicit Component(InheritedByChildren) : inheritedByChildren_(true) {}

private:
  friend struct detail::SceneAccess;
  friend class GameObject;
  friend const UiTypeRoles& UiTypeRolesOf(const Component& c);

  GameObject* gameObject_ = nullptr;
  // The toolkit's roles of this component's type, kept once asked: layout and drawing ask them of
  // every component in every pass.
  mutable const UiTypeRoles* uiRoles_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // OnDestroy ran (or was skipped because awake never ran)
  bool isTransform_ = false;
  bool inheritedByChildren_ = false;
  bool noUpdate_ = false;      // its Update is the empty default
  bool noLateUpdate_ = false;  // its LateUpdate is the empty default
};

// A component whose presence the objects below inherit (a canvas, a group, an editor's session):
// the objects holding one are found by GameObject::InheritedHolder, so GetComponentInParent and
// the toolkit's lookups up a tree thousands deep pass only them.
class InheritedComponent : public Component {
protected:
  InheritedComponent() : Component(InheritedByChildren{}) {}
};

}  // namespace engine
