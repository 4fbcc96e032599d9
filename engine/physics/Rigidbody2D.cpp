/*
 * Ties an object to a body in the default world through two event subscriptions made together with
 * the body. beforeStep carries a position that other code gave the object into the body, and
 * afterStep carries the body's pose back. lastWritten_ is what tells the two apart.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody2D::Rigidbody2D(const BodyDef& def) : def_(def), simulated_(def.simulated) {}

BodyId Rigidbody2D::body() {
  PhysicsWorld& world = PhysicsWorld::Default();
  // A stale id is treated like a missing one: the body is made again from the object's present
  // pose.
  if (!world.IsValid(body_)) {
    BodyDef def = def_;
    const Vector3 p = transform().position();
    def.position = {p.x, p.y};
    def.angleDegrees = transform().eulerZ();
    def.simulated = simulated_ && enabled();
    body_ = world.CreateBody(def);
    // The body already stands here, so the first pull must not take it for a move.
    lastWritten_ = def.position;
    before_ = world.beforeStep.Subscribe([this] { PullFromObject(); });
    after_ = world.afterStep.Subscribe([this] { PushToObject(); });
  }
  return body_;
}

void Rigidbody2D::Awake() { body(); }
void Rigidbody2D::OnEnable() { ApplySimulated(); }
void Rigidbody2D::OnDisable() { ApplySimulated(); }

void Rigidbody2D::OnDestroy() {
  before_.Reset();
  after_.Reset();
  PhysicsWorld::Default().DestroyBody(body_);
  body_ = {};
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  ApplySimulated();
}

void Rigidbody2D::ApplySimulated() {
  // Asks for validity instead of calling body(), so switching the component makes no body; body()
  // reads the same flags later.
  if (PhysicsWorld::Default().IsValid(body_))
    PhysicsWorld::Default().SetSimulated(body_, simulated_ && isActiveAndEnabled());
}

Vector2 Rigidbody2D::velocity() { return PhysicsWorld::Default().Velocity(body()); }
void Rigidbody2D::SetVelocity(Vector2 v) { PhysicsWorld::Default().SetVelocity(body(), v); }
void Rigidbody2D::AddForce(Vector2 force) { PhysicsWorld::Default().AddForce(body(), force); }
float Rigidbody2D::mass() { return PhysicsWorld::Default().Mass(body()); }
void Rigidbody2D::SetMass(float mass) { PhysicsWorld::Default().SetMass(body(), mass); }
void Rigidbody2D::SetDamping(float linear, float angular) { PhysicsWorld::Default().SetDamping(body(), linear, angular); }
Vector2 Rigidbody2D::position() { return PhysicsWorld::Default().Position(body()); }

void Rigidbody2D::PullFromObject() {
  const Vector3 p = transform().position();
  const Vector2 now{p.x, p.y};
  if (!(now == lastWritten_)) {
    PhysicsWorld::Default().SetPosition(body_, now);
    lastWritten_ = now;
  }
}

void Rigidbody2D::PushToObject() {
  PhysicsWorld& world = PhysicsWorld::Default();
  // A body that is not simulated writes nothing back, so the object stays where other code puts
  // it.
  if (!world.IsSimulated(body_)) return;
  const Vector2 p = world.Position(body_);
  transform().SetPosition({p.x, p.y, transform().position().z});
  if (!def_.fixedRotation) transform().SetEulerZ(world.AngleDegrees(body_));
  // After a step to x = 12 both hold 12; a drag to 40 then differs and reaches the body before the
  // next step.
  lastWritten_ = p;
}

}  // namespace engine
