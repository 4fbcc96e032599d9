#pragma once
// CircleCollider2D : Component. A circle on the Rigidbody2D of its object or of the nearest parent
// that has one; without any it gets a static body of its own at the object's position.
//
// Radius and offset are in the object's own units, scaled by its larger world scale axis, as the
// object is drawn. Disabling the component takes the circle out of the world.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D;

class CircleCollider2D : public Component {
public:
  explicit CircleCollider2D(const CircleColliderDef& def = {});

  float radius() const { return def_.radius; }
  void SetRadius(float radius);
  Vector2 offset() const { return def_.offset; }
  void SetOffset(Vector2 offset);
  void SetFilter(const ColliderFilter& filter);
  ColliderId collider() const { return collider_; }
  // Whether the enabled circle contains a world point.
  bool OverlapPoint(Vector2 worldPoint) const;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  float WorldScale() const;
  void Refresh();

  CircleColliderDef def_;
  ColliderId collider_;
  BodyId ownBody_;  // the static body of a collider without a Rigidbody2D
  Vector2 attachOffset_;  // from a parent's body to this object, taken at awake
  float appliedScale_ = 1;
  Subscription rescale_;
};

}  // namespace engine
