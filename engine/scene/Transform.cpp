/*
 * Turns local poses into world poses and back by recursing through the parent chain, with no
 * cached world values. World setters convert their argument into the parent's space and hand it to
 * the local setters, which skip values equal to the stored ones and otherwise report through
 * PoseChanged. The hierarchy calls are passed to the owning GameObject, whose results are turned
 * back into Transforms.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/SceneInternal.h"

namespace engine {
namespace {

// Null for a root and for a transform without an object; callers then treat local space as world
// space.
Transform* ParentOf(const Transform& t) {
  GameObject* p = t.gameObject() ? t.gameObject()->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}
// Division that keeps a zero-scale axis at 0 instead of producing inf or NaN.
float SafeDiv(float v, float s) { return s != 0 ? v / s : 0.0f; }
Vector3 SafeDiv(Vector3 v, Vector3 s) { return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)}; }
// Exactly the stored value (the vectors' == allows a tolerance; a cache must see every change).
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

Transform::Transform() { detail::SceneAccess::MarkTransform(this); }

// Compared component by component, so q and -q count as different although they turn alike.
void Transform::SetLocalRotation(Quaternion q) {
  if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z && q.w == localRotation_.w) return;
  localRotation_ = q;
  PoseChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  PoseChanged();
}

void Transform::WriteLocalPosition(Vector3 p) {
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  PoseChanged();
}

void Transform::PoseChanged() { SceneChanges::PoseChanged(gameObject()); }

Vector3 Transform::position() const { return TransformPoint({}); }

void Transform::SetPosition(Vector3 world) {
  Transform* p = ParentOf(*this);
  // Goes through the virtual write, so a subclass that derives its position receives the converted
  // value too.
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Transform* p = ParentOf(*this);
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = ParentOf(*this);
  // World rotation is parent * local, so the parent's inverse must stand on the left.
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // The offset from the point is turned, then added back: 180 degrees about z through (1,0,0)
  // takes (3,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  // Normalized so that rounding does not build up over repeated turns.
  SetRotation((q * rotation()).Normalized());
}

Vector3 Transform::lossyScale() const {
  Transform* p = ParentOf(*this);
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), local (1,0,0)
  // becomes (7,0,0) in the parent's space.
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local) + localPosition();
  Transform* p = ParentOf(*this);
  return p ? p->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = ParentOf(*this);
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse, outermost parent first: (7,0,0) less (5,0,0),
  // divided by 2, is (1,0,0) again. An axis with scale 0 comes back as 0.
  return SafeDiv(localRotation_.Inverse() * (inParent - localPosition()), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  Transform* p = ParentOf(*this);
  return p ? p->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Transform* p = ParentOf(*this);
  Vector3 inParent = p ? p->InverseTransformVector(world) : world;
  return SafeDiv(localRotation_.Inverse() * inParent, localScale_);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

Transform* Transform::parent() const { return ParentOf(*this); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A null parent is passed on as a null object.
  gameObject()->SetParent(parent ? parent->gameObject() : nullptr, keepWorld);
}

int Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject()->child(index);
  return c ? &c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return gameObject()->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  return ancestor && gameObject()->IsChildOf(ancestor->gameObject());
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = gameObject()->Find(path);
  return g ? &g->transform() : nullptr;
}

}  // namespace engine
