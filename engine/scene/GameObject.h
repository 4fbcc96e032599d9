#pragma once
// GameObject: a node of the scene tree. It owns its components (the Transform first) and its
// children; a screen owns its roots, persistent roots survive screen changes.
//
// Creating an object under an active parent (or as a root) makes it active at once; AddComponent on an
// active object runs Awake and OnEnable inside the call. Inside Instantiate and screen builds these
// hooks wait until the whole subtree exists (see Scene.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject;
// The union of the toolkit's roles over the object's components (engine/ui/UiRoles.h): the
// toolkit's walks ask it of every object in every pass, and most objects lack most roles.
std::uint32_t UiRolesOfObject(const GameObject& o);

class GameObject : public Object {
public:
  // A new active object with a plain Transform, under `parent` or as a screen root.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The same with a Transform subclass (the UI toolkit's rectangles) as its transform.
  template <class TTransform, class... Args>
  static GameObject* CreateWith(std::string name, GameObject* parent = nullptr, Args&&... args) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith needs a Transform subclass");
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>(std::forward<Args>(args)...));
  }
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  // Every object carrying `tag`, in no particular order (the scene's tag search starts here).
  static const std::vector<GameObject*>& Tagged(std::string_view tag);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once: awakes / enables or disables run inside the call; deactivation ends the
  // routines of every component on the object and below.
  void SetActive(bool active);
  // True from Destroy() of this object or an ancestor until it is gone; it is still fully present.
  bool IsDestroying() const;
  // True for persistent roots and everything under them.
  bool IsPersistent() const;

  Transform& transform() const { return *transform_; }
  template <class T = Transform>
  T* rectTransform() const {
    return ComponentCast<T>(transform_);
  }

  // Hierarchy. SetParent(null) makes the object a screen root. Moving an object under its own
  // subtree is refused with an error line.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  // Index among its siblings (or among the roots); later siblings draw on top and are hit first.
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
  // Child by name or "a/b" path, inactive included; null when missing.
  GameObject* Find(std::string_view path) const;
  // First descendant named `name`, depth-first pre-order, inactive included.
  GameObject* FindDeep(std::string_view name) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component subclass");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has one Transform: use CreateWith");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // First component that is a T (base classes and interfaces accepted), in component order;
  // disabled components and those waiting for destroy included.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object, then each ancestor; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = FirstThatMayHold<T>(); o; o = o->NextThatMayHold<T>())
      if (includeInactive || o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object, then its descendants depth-first pre-order; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* o = FirstThatMayHold<T>(); o; o = o->NextThatMayHold<T>())
      if (includeInactive || o->activeInHierarchy_)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* component(int index) const { return components_[static_cast<std::size_t>(index)].get(); }

  Ref<GameObject> ref() { return Ref<GameObject>(this); }

  // The nearest object at or above this one that holds an InheritedComponent (enabled or not), or
  // null. Lookups of such components (the
  // nearest canvas, the editor session of a screen) go holder to holder:
  //   for (o = InheritedHolder(); o; o = o->HolderAbove())
  // The answer is kept on every object a walk passed and forgotten below an object that moves or
  // gains or loses such a component, so a tree thousands deep answers for all its objects in one walk.
  GameObject* InheritedHolder() const;
  GameObject* HolderAbove() const { return parent_ ? parent_->InheritedHolder() : nullptr; }
  // How many ancestors the object has (a root: 0); kept the same way.
  int depth() const;

private:
  friend struct detail::SceneAccess;
  friend std::uint32_t UiRolesOfObject(const GameObject& o);
  GameObject() = default;
  static GameObject* CreateWithTransform(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);
  // Forgets the kept lineage answers of this object and everything below it.
  void LineageChanged();
  void RecountInherited();

  // This object and its ancestors, or only those holding inherited components when a T is one.
  template <class T>
  const GameObject* FirstThatMayHold() const {
    if constexpr (std::is_base_of_v<InheritedComponent, T>)
      return InheritedHolder();
    else
      return this;
  }
  template <class T>
  const GameObject* NextThatMayHold() const {
    if constexpr (std::is_base_of_v<InheritedComponent, T>)
      return HolderAbove();
    else
      return parent_;
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& c : children_) c->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool dying_ = false;      // inside the destroy point: treated as inactive by the lifecycle
  // Whether it or a parent is dying, as of the scene's shape `dyingAskedAt_` (a deep dying tree
  // asks this of every component).
  mutable bool dyingAbove_ = false;
  mutable std::uint64_t dyingAskedAt_ = 0;
  bool persistentRoot_ = false;
  // InheritedHolder and depth, while `lineageKnown_` (cleared down the subtree on a change).
  mutable bool lineageKnown_ = false;
  bool holdsInherited_ = false;
  mutable int depth_ = 0;
  mutable GameObject* holder_ = nullptr;
  // The toolkit's roles of the components, while `uiRolesKnown_` (cleared when one is added; one
  // removed may leave its roles in, which only costs a look at each component).
  mutable bool uiRolesKnown_ = false;
  mutable std::uint32_t uiRoles_ = 0;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  ChildList children_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
