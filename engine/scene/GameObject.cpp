#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneInternal.h"

namespace engine {

using detail::SceneAccess;
using detail::State;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* o = owned.get();
  o->name_ = std::move(name);
  o->transform_ = transform.get();
  transform->gameObject_ = o;
  o->components_.push_back(std::move(transform));
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    State().screenRoots.push_back(std::move(owned));
  SceneAccess::ShapeChanged();
  SceneAccess::RecomputeActive(o);
  SceneAccess::NotifyChildrenChanged(parent);
  SceneAccess::SyncTree(o);
  return o;
}

GameObject::~GameObject() {
  if (dying_) --State().dying;
  // Children first, then components in reverse order of addition; hooks ran at the destroy point.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  SceneAccess::ShapeChanged();
  SceneAccess::Sync({c}, this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  SceneAccess::RecomputeActive(this);
  SceneAccess::NotifyChildrenChanged(parent_);
  SceneAccess::SyncTree(this);
}

bool GameObject::IsDestroying() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyRequested_ || o->dying_) return true;
  return false;
}

bool GameObject::IsPersistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistentRoot_;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ && (parent || !persistentRoot_)) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + name_ + "' cannot move under its own subtree");
    return;
  }
  Vector3 worldPos = transform_->position();
  Quaternion worldRot = transform_->rotation();
  Vector3 worldScale = transform_->lossyScale();

  GameObject* oldParent = parent_;
  std::unique_ptr<GameObject> owned = SceneAccess::Detach(this);
  if (!owned) return;
  parent_ = parent;
  persistentRoot_ = false;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    State().screenRoots.push_back(std::move(owned));
  SceneAccess::ShapeChanged();

  if (keepWorld) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    Vector3 ps = parent ? parent->transform_->lossyScale() : Vector3::One();
    auto axis = [](float world, float parentScale, float current) { return parentScale != 0 ? world / parentScale : current; };
    Vector3 cur = transform_->localScale();
    transform_->SetLocalScale({axis(worldScale.x, ps.x, cur.x), axis(worldScale.y, ps.y, cur.y), axis(worldScale.z, ps.z, cur.z)});
  }
  SceneAccess::RecomputeActive(this);
  SceneAccess::NotifyParentChanged(this);
  SceneAccess::NotifyChildrenChanged(oldParent);
  SceneAccess::NotifyChildrenChanged(parent);
  SceneAccess::SyncTree(this);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
  auto& list = SceneAccess::ContainerOf(const_cast<GameObject*>(this));
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = SceneAccess::ContainerOf(this);
  int current = siblingIndex();
  if (current < 0) return;
  int last = static_cast<int>(list.size()) - 1;
  index = std::clamp(index, 0, last);
  if (index == current) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(current)]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(owned));
  SceneAccess::ShapeChanged();
  SceneAccess::NotifyChildrenChanged(parent_);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SceneAccess::ContainerOf(this).size()) - 1); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (GameObject* g = ch->FindDeep(name)) return g;
  }
  return nullptr;
}

}  // namespace engine
