#pragma once
// Rigidbody2D : Component. Moves its object with a body of the default physics world.
//
// The body starts at the object's world position (x, y) and turn about z. After every physics step
// the object takes the body's pose; before every step a position that code (a drag, a layout)
// gave the object since is handed to the body. A disabled component, or simulated off, leaves the
// body still and without contacts. Units are world units of the object (the canvas's).
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
public:
  explicit Rigidbody2D(const BodyDef& def = {});

  // The body, made on first use (colliders of the object and its children attach to it).
  BodyId body();
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  Vector2 velocity();
  void SetVelocity(Vector2 v);
  // For the next physics step only.
  void AddForce(Vector2 force);
  float mass();
  void SetMass(float mass);
  void SetDamping(float linear, float angular);
  // The body's position, world units.
  Vector2 position();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void PullFromObject();
  void PushToObject();
  void ApplySimulated();

  BodyDef def_;
  BodyId body_;
  bool simulated_ = true;
  Vector2 lastWritten_;  // the position last copied to the object
  Subscription before_;
  Subscription after_;
};

}  // namespace engine
