/*
 * Keeps the tree of objects: each parent owns its children, an object without a parent sits in a
 * root list, and raw parent pointers lead back up. Changes to the tree follow one pattern: alter
 * the links, mark the shape as changed, recompute the active state, notify, and last let
 * SceneAccess deliver the lifecycle hooks that result. Beside the tree lie two caches that such
 * changes must keep true: a tag index of unowned pointers, and each object's depth and nearest
 * holder of an inherited component, filled on demand by InheritedHolder and dropped by
 * LineageChanged.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/SceneInternal.h"

namespace engine {

using detail::SceneAccess;
using detail::State;

namespace {
// The transparent std::less<> lets Tagged search with a string_view without building a string.
std::map<std::string, std::vector<GameObject*>, std::less<>>& TagIndex() {
  static std::map<std::string, std::vector<GameObject*>, std::less<>> index;
  return index;
}
void Untag(const std::string& tag, GameObject* o) {
  if (tag.empty()) return;
  auto it = TagIndex().find(tag);
  if (it == TagIndex().end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
  if (list.empty()) TagIndex().erase(it);
}
}  // namespace

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // Must come before tag_ is overwritten, since the old tag is the key to the list that holds this
  // object.
  Untag(tag_, this);
  tag_ = std::move(tag);
  if (!tag_.empty()) TagIndex()[tag_].push_back(this);
}

// The reference is to the live list: tagging changes it, and it dangles once the last object with
// the tag is untagged, because Untag erases the entry.
const std::vector<GameObject*>& GameObject::Tagged(std::string_view tag) {
  static const std::vector<GameObject*> none;
  auto it = TagIndex().find(tag);
  return it == TagIndex().end() ? none : it->second;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* o = owned.get();
  o->name_ = std::move(name);
  // The raw pointer is taken before the move below; components_ owns the transform, as its first
  // entry.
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
  // Comes last because hooks may run here, and they must find the object linked into its parent or
  // the roots.
  SceneAccess::SyncTree(o);
  return o;
}

GameObject::~GameObject() {
  // The index holds raw pointers, so this object has to leave it before its memory goes.
  Untag(tag_, this);
  // Balances the increment in DisableForDestroy, which counts each object once.
  if (dying_) --State().dying;
  // Children first, then components in reverse order of addition; hooks ran at the destroy point.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  uiRolesKnown_ = false;
  // Only a component of the inherited kind can turn this object into a holder, so others skip the
  // recount.
  if (c->inheritedByChildren_) RecountInherited();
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
  // A persistent root given a null parent is let through: its parent stays null, but it moves to
  // the screen's roots and loses persistence.
  if (parent == parent_ && (parent || !persistentRoot_)) return;
  // IsChildOf also answers true for the object itself, so this refuses self-parenting as well as a
  // cycle.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + name_ + "' cannot move under its own subtree");
    return;
  }
  Vector3 worldPos, worldScale;
  Quaternion worldRot;
  if (keepWorld) {
    // World values depend on the old ancestors, so they are read before the object is detached.
    worldPos = transform_->position();
    worldRot = transform_->rotation();
    worldScale = transform_->lossyScale();
  }

  GameObject* oldParent = parent_;
  std::unique_ptr<GameObject> owned = SceneAccess::Detach(this);
  if (!owned) return;
  parent_ = parent;
  persistentRoot_ = false;
  // The cached depth and holder of the whole subtree came from the old ancestors.
  LineageChanged();
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    State().screenRoots.push_back(std::move(owned));
  SceneAccess::ShapeChanged();

  if (keepWorld) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    Vector3 ps = parent ? parent->transform_->lossyScale() : Vector3::One();
    // Local scale is world scale over the parent's: world 6 under a parent of 2 gives 3. A parent
    // scale of 0 has no answer, so that axis keeps its current local value.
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

void GameObject::LineageChanged() {
  // Iterative: the subtree may be thousands deep. Below an object that knows nothing, nothing is
  // known either (answers are filled from the top down), so such branches are skipped.
  std::vector<GameObject*> open{this};
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    if (!o->lineageKnown_ && o != this) continue;
    o->lineageKnown_ = false;
    for (auto& ch : o->children_) open.push_back(ch.get());
  }
}

void GameObject::RecountInherited() {
  bool holds = false;
  for (auto& c : components_) holds = holds || c->inheritedByChildren_;
  // Only the first holder gained or the last one lost matters to the objects below; a second
  // inherited component changes no answer.
  if (holds == holdsInherited_) return;
  holdsInherited_ = holds;
  LineageChanged();
}

// The nearest holder, counting this object itself, or null. With A holding, B under it and C under
// B, none known, a call on C climbs to A, then stores A as holder for all three and depths 2, 1
// and 0.
GameObject* GameObject::InheritedHolder() const {
  if (lineageKnown_) return holder_;
  // Up to the first object that knows its answer (or holds), then down again filling it in.
  const GameObject* top = this;
  while (!top->lineageKnown_ && !top->holdsInherited_ && top->parent_) top = top->parent_;
  GameObject* answer = top->lineageKnown_ ? top->holder_ : top->holdsInherited_ ? const_cast<GameObject*>(top) : nullptr;
  // Asking the parent's depth also fills in every object above top, which keeps the rule that a
  // known object has only known ancestors; LineageChanged relies on it to skip branches.
  const int depthAtTop = top->lineageKnown_ ? top->depth_ : top->parent_ ? top->parent_->depth() + 1 : 0;
  int steps = 0;
  for (const GameObject* o = this; o != top; o = o->parent_) ++steps;
  for (const GameObject* o = this; ; o = o->parent_) {
    o->holder_ = o->holdsInherited_ ? const_cast<GameObject*>(o) : answer;
    o->depth_ = depthAtTop + steps--;
    o->lineageKnown_ = true;
    if (o == top) break;
  }
  return holder_;
}

int GameObject::depth() const {
  // Called for its side effect: it fills depth_ together with the holder.
  InheritedHolder();
  return depth_;
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
  return static_cast<int>(SceneAccess::ContainerOf(const_cast<GameObject*>(this)).IndexOf(this));
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = SceneAccess::ContainerOf(this);
  // Already there (a drawing puts its objects in order every frame): no search for where it is.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)].get() == this) return;
  int current = siblingIndex();
  if (current < 0) return;
  int last = static_cast<int>(list.size()) - 1;
  index = std::clamp(index, 0, last);
  if (index == current) return;
  // Take runs before Insert, so the index counts in the shortened list and is the final position:
  // moving A to 2 in A B C D leaves B C D, then gives B C A D.
  list.Insert(static_cast<std::size_t>(index), list.Take(static_cast<std::size_t>(current)));
  SceneAccess::ShapeChanged();
  SceneAccess::NotifyChildrenChanged(parent_);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SceneAccess::ContainerOf(this).size()) - 1); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  if (!ancestor) return false;
  const GameObject* o = this;
  // Shallow cases end here without touching the depth cache.
  for (int i = 0; i < 16 && o; ++i, o = o->parent_)
    if (o == ancestor) return true;
  if (!o) return false;
  // Deep in a tree (a block at the end of a long stack asking about a block being attached): the
  // climb takes as many steps as the depths differ, a search of the ancestor's subtree as many as
  // it has objects. Take turns, so the shorter of the two decides.
  const int target = ancestor->depth();
  int at = o->depth();
  if (at < target) return false;
  std::vector<const GameObject*> open{ancestor};
  for (;;) {
    // At the ancestor's own depth only one object on the climb can match, so this comparison
    // settles it.
    if (at == target) return o == ancestor;
    o = o->parent_;
    --at;
    // The ancestor's whole subtree was searched without meeting this object. With 3 objects in it,
    // the fourth round ends here, however long the climb still is.
    if (open.empty()) return false;
    const GameObject* next = open.back();
    open.pop_back();
    if (next == this) return true;
    for (auto& ch : next->children_) open.push_back(ch.get());
  }
}

// Each part names a direct child of the previous match: "Panel/Row" finds Panel here, then Row in
// it. The first child of a name wins, with no return to a later namesake if the rest fails. An
// empty path gives null.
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

// Depth first: a child, then everything below it, comes before its next sibling, so a deep match
// can win over a later direct child. This object's own name is not tested.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (GameObject* g = ch->FindDeep(name)) return g;
  }
  return nullptr;
}

}  // namespace engine
