/*
 * Ties a scene object's circle to the shared physics world. Awake finds or makes the body and adds
 * the collider; from then on the setters and enable callbacks pass changes on through the collider
 * id. def_ keeps the unscaled settings, and the scale in force is applied on the way to the world.
 * Before Awake the id is null, so setters only record their value.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

CircleCollider2D::CircleCollider2D(const CircleColliderDef& def) : def_(def) {}

float CircleCollider2D::WorldScale() const {
  const Vector3 s = transform().lossyScale();
  // Absolute values, so a mirrored object keeps a positive radius: a scale of (-3, 2) gives 3.
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::Awake() {
  PhysicsWorld& world = PhysicsWorld::Default();
  BodyId body;
  auto* rigidbody = gameObject()->GetComponentInParent<Rigidbody2D>(true);
  if (rigidbody) {
    body = rigidbody->body();
  } else {
    const Vector3 p = transform().position();
    ownBody_ = world.CreateBody({.type = BodyType::Static, .position = {p.x, p.y}});
    body = ownBody_;
  }
  // Set before the definition is scaled: at scale 2 a radius of 50 goes in as 100 and an offset of
  // (10, 0) as (20, 0).
  appliedScale_ = WorldScale();
  // On a parent's body the circle sits where this object is now, relative to the parent.
  if (rigidbody && rigidbody->gameObject() != gameObject()) {
    const Vector3 here = transform().position(), there = rigidbody->transform().position();
    attachOffset_ = Vector2(here.x - there.x, here.y - there.y);
  }
  CircleColliderDef def = def_;
  def.radius *= appliedScale_;
  def.offset = def.offset * appliedScale_ + attachOffset_;
  def.enabled = isActiveAndEnabled();
  collider_ = world.AddCircle(body, def);
  // The canvas scaler may change the scale later; the circle follows before the next step.
  rescale_ = world.beforeStep.Subscribe([this] {
    if (WorldScale() != appliedScale_) Refresh();
  });
}

void CircleCollider2D::Refresh() {
  PhysicsWorld& world = PhysicsWorld::Default();
  appliedScale_ = WorldScale();
  world.SetCircleRadius(collider_, def_.radius * appliedScale_);
}

void CircleCollider2D::SetRadius(float radius) {
  def_.radius = radius;
  if (collider_) Refresh();
}

void CircleCollider2D::SetOffset(Vector2 offset) {
  def_.offset = offset;
  // The same formula as in Awake, so the circle keeps its place relative to a parent's body.
  if (collider_) PhysicsWorld::Default().SetCircleOffset(collider_, offset * appliedScale_ + attachOffset_);
}

void CircleCollider2D::SetFilter(const ColliderFilter& filter) {
  def_.filter = filter;
  if (collider_) PhysicsWorld::Default().SetFilter(collider_, filter);
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  return collider_ && PhysicsWorld::Default().OverlapPoint(collider_, worldPoint);
}

void CircleCollider2D::OnEnable() {
  if (collider_) PhysicsWorld::Default().SetColliderEnabled(collider_, true);
}

void CircleCollider2D::OnDisable() {
  if (collider_) PhysicsWorld::Default().SetColliderEnabled(collider_, false);
}

void CircleCollider2D::OnDestroy() {
  // The handler captures this, so it is dropped before the ids it would use are cleared.
  rescale_.Reset();
  PhysicsWorld& world = PhysicsWorld::Default();
  // The body may have gone first (its component destroyed in the same pass).
  if (world.IsValid(collider_)) world.RemoveCollider(collider_);
  if (ownBody_) world.DestroyBody(ownBody_);
  collider_ = {};
  ownBody_ = {};
}

}  // namespace engine
