/*
 * Wraps a Box2D world so that callers work in units, degrees and generational ids while Box2D
 * works in metres and radians. Each collider slot keeps its full definition and each body slot its
 * requested mass, because fixtures come and go as colliders are switched on and off and Box2D
 * derives mass from them. Edits to shapes therefore end in ApplyMass. Time enters through Advance,
 * which cuts it into fixed steps; for the default world the frame loop does this. Calls with a
 * stale id log a warning and do nothing, or return a zero value.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    // Dynamic, and also the fallback for any other value.
    default:
      return b2_dynamicBody;
  }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : def_(def), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // The negated tests catch NaN as well as zero and negative values.
  if (!(def_.unitsPerMeter > 0)) def_.unitsPerMeter = 100;
  if (!(def_.fixedStepSeconds > 0)) def_.fixedStepSeconds = 0.02;
  // Set only now because the conversion needs a usable unitsPerMeter; until here the world has
  // zero gravity.
  world_->SetGravity(ToMeters(def_.gravity));
  world_->SetContinuousPhysics(def_.continuous);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Default() {
  // Never destroyed: bodies of persistent objects may be released after it during exit.
  static PhysicsWorld* world = new PhysicsWorld();
  // Stepped by the frame loop's physics phase from its first use on.
  static Subscription hook = FrameLoop::AddHook(FramePhase::Physics, [] {
    world->Advance(Time::DeltaTime());
    if (world->Moving()) FrameDemand::Next();  // a world asleep lets the window rest
  });
  // Joins the statics once it exists; its bodies go with the scene's objects.
  static const StaticState::Registrar registered("physics.default", [] { world->ResetTime(); });
  return *world;
}

PhysicsWorld::BodySlot* PhysicsWorld::Get(BodyId id, const char* what) const {
  if (id.index == 0 || id.index > bodies_.size() || bodies_[id.index - 1].generation != id.generation ||
      !bodies_[id.index - 1].body) {
    // As with a null id, the caller gets nullptr, but only a stale id is logged.
    if (id) Log::Warning(std::string("PhysicsWorld.") + what + ": body no longer exists");
    return nullptr;
  }
  // Points into the vector, so it must not be kept across a CreateBody, which may move the slots.
  return &bodies_[id.index - 1];
}

PhysicsWorld::ColliderSlot* PhysicsWorld::Get(ColliderId id, const char* what) const {
  if (id.index == 0 || id.index > colliders_.size() || colliders_[id.index - 1].generation != id.generation ||
      !colliders_[id.index - 1].used) {
    if (id) Log::Warning(std::string("PhysicsWorld.") + what + ": collider no longer exists");
    return nullptr;
  }
  return &colliders_[id.index - 1];
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  b2BodyDef bd;
  bd.type = ToBox2D(def.type);
  // A position with NaN or infinity falls back to the origin.
  bd.position = Finite(def.position) ? ToMeters(def.position) : b2Vec2(0, 0);
  bd.angle = def.angleDegrees * DegToRad;
  bd.linearVelocity = ToMeters(def.velocity);
  bd.angularVelocity = def.angularVelocityDegrees * DegToRad;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.fixedRotation;
  bd.enabled = def.simulated;

  const std::uint32_t index = TakeSlot(bodies_, freeBodies_);
  BodySlot& slot = bodies_[index - 1];
  slot.body = world_->CreateBody(&bd);
  // Remembered in the slot because Box2D works out its own mass again whenever fixtures change.
  slot.mass = def.mass > 0 ? def.mass : 1;
  slot.colliders.clear();
  ApplyMass(slot);
  return {index, slot.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  BodySlot* slot = Get(id, "DestroyBody");
  if (!slot) return;
  // The collider slots are released by hand, since destroying the Box2D body frees their fixtures
  // without telling this class.
  for (std::uint32_t c : slot->colliders) {
    ColliderSlot& cs = colliders_[c - 1];
    cs.fixture = nullptr;  // destroyed with the body
    cs.used = false;
    ++cs.generation;
    freeColliders_.push_back(c);
  }
  slot->colliders.clear();
  world_->DestroyBody(slot->body);
  slot->body = nullptr;
  // Makes every id handed out for this body stale before the slot can be taken again.
  ++slot->generation;
  freeBodies_.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return id.index != 0 && id.index <= bodies_.size() && bodies_[id.index - 1].generation == id.generation &&
         bodies_[id.index - 1].body;
}

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount(); }

ColliderId PhysicsWorld::AddCircle(BodyId body, const CircleColliderDef& def) {
  BodySlot* owner = Get(body, "AddCircle");
  if (!owner) return {};
  const std::uint32_t index = TakeSlot(colliders_, freeColliders_);
  ColliderSlot& slot = colliders_[index - 1];
  slot.used = true;
  slot.owner = body;
  // The whole definition is kept, so a collider that starts disabled can be built later.
  slot.def = def;
  slot.fixture = nullptr;
  owner->colliders.push_back(index);
  Rebuild(slot);
  return {index, slot.generation};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
  ColliderSlot* slot = Get(id, "RemoveCollider");
  if (!slot) return;
  BodySlot& owner = bodies_[slot->owner.index - 1];
  // A disabled collider has no fixture, yet its slot and id are still valid.
  if (slot->fixture) owner.body->DestroyFixture(slot->fixture);
  std::erase(owner.colliders, id.index);
  slot->fixture = nullptr;
  slot->used = false;
  ++slot->generation;
  freeColliders_.push_back(id.index);
  // Removing a fixture makes Box2D recompute the mass from those left, so the requested mass is
  // put back.
  ApplyMass(owner);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return id.index != 0 && id.index <= colliders_.size() && colliders_[id.index - 1].generation == id.generation &&
         colliders_[id.index - 1].used;
}

// Replaces the fixture with one made from the stored definition, or leaves none if the collider is
// disabled. The old fixture's contacts are lost, which is why resizing and moving a circle do not
// come through here.
void PhysicsWorld::Rebuild(ColliderSlot& slot) {
  BodySlot& owner = bodies_[slot.owner.index - 1];
  if (slot.fixture) owner.body->DestroyFixture(slot.fixture);
  slot.fixture = nullptr;
  if (slot.def.enabled) {
    b2CircleShape shape;
    shape.m_radius = std::max(slot.def.radius, 0.0f) / def_.unitsPerMeter;
    shape.m_p = ToMeters(slot.def.offset);
    b2FixtureDef fd;
    // A local shape is enough, as Box2D copies it into the fixture.
    fd.shape = &shape;
    fd.density = 1;  // only the distribution matters: ApplyMass sets the total
    fd.friction = slot.def.friction;
    fd.restitution = slot.def.restitution;
    fd.isSensor = slot.def.isTrigger;
    fd.filter.categoryBits = slot.def.filter.category;
    fd.filter.maskBits = slot.def.filter.mask;
    fd.filter.groupIndex = slot.def.filter.group;
    slot.fixture = owner.body->CreateFixture(&fd);
  }
  ApplyMass(owner);
}

void PhysicsWorld::ApplyMass(BodySlot& slot) {
  // Static and kinematic bodies have no mass in Box2D; the value in the slot waits until the body
  // becomes dynamic.
  if (slot.body->GetType() != b2_dynamicBody) return;
  slot.body->ResetMassData();
  b2MassData md;
  slot.body->GetMassData(&md);
  // Keep the colliders' centre and shape of inertia, scaled to the requested mass.
  const float scale = md.mass > 0 ? slot.mass / md.mass : 0.0f;
  md.I = md.I * scale;
  if (md.mass <= 0) md.center.SetZero();
  md.mass = slot.mass;
  slot.body->SetMassData(&md);
}

void PhysicsWorld::SetCircleRadius(ColliderId id, float radius) {
  ColliderSlot* slot = Get(id, "SetCircleRadius");
  if (!slot || !std::isfinite(radius)) return;
  // Stored even without a fixture, so a disabled collider has the new size when it is enabled.
  slot->def.radius = radius;
  if (slot->fixture) {
    // Resized in place, keeping its contacts (layouts resize every step); setting the pose
    // again refreshes the broad-phase box, also of a sleeping or static body.
    static_cast<b2CircleShape*>(slot->fixture->GetShape())->m_radius = std::max(radius, 0.0f) / def_.unitsPerMeter;
    BodySlot& owner = bodies_[slot->owner.index - 1];
    owner.body->SetTransform(owner.body->GetPosition(), owner.body->GetAngle());
    // A sleeping body would not react to its new size.
    owner.body->SetAwake(true);
    ApplyMass(owner);
  }
}

float PhysicsWorld::CircleRadius(ColliderId id) const {
  const ColliderSlot* slot = Get(id, "CircleRadius");
  return slot ? slot->def.radius : 0.0f;
}

void PhysicsWorld::SetCircleOffset(ColliderId id, Vector2 offset) {
  ColliderSlot* slot = Get(id, "SetCircleOffset");
  if (!slot || !Finite(offset)) return;
  // An unchanged offset returns early, so repeating it every step does not keep the body awake.
  if (offset.x == slot->def.offset.x && offset.y == slot->def.offset.y) return;
  slot->def.offset = offset;
  if (!slot->fixture) return;  // a disabled collider takes the offset when it is built again
  // Moved in place, keeping its contacts, as a resize is (layouts move their rings every step).
  static_cast<b2CircleShape*>(slot->fixture->GetShape())->m_p = ToMeters(offset);
  BodySlot& owner = bodies_[slot->owner.index - 1];
  owner.body->SetTransform(owner.body->GetPosition(), owner.body->GetAngle());
  owner.body->SetAwake(true);
  ApplyMass(owner);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  ColliderSlot* slot = Get(id, "SetColliderEnabled");
  // Setting the present state again must not rebuild, as that would drop the fixture's contacts.
  if (!slot || slot->def.enabled == enabled) return;
  slot->def.enabled = enabled;
  Rebuild(*slot);
}

bool PhysicsWorld::ColliderEnabled(ColliderId id) const {
  const ColliderSlot* slot = Get(id, "ColliderEnabled");
  return slot && slot->def.enabled;
}

void PhysicsWorld::SetFilter(ColliderId id, const ColliderFilter& filter) {
  ColliderSlot* slot = Get(id, "SetFilter");
  if (!slot) return;
  // Kept for the next rebuild as well as handed to the present fixture.
  slot->def.filter = filter;
  if (slot->fixture) {
    b2Filter f;
    f.categoryBits = filter.category;
    f.maskBits = filter.mask;
    f.groupIndex = filter.group;
    slot->fixture->SetFilterData(f);
  }
}

bool PhysicsWorld::OverlapPoint(ColliderId id, Vector2 point) const {
  const ColliderSlot* slot = Get(id, "OverlapPoint");
  // Without a fixture the collider is disabled and contains no point.
  if (!slot || !slot->fixture) return false;
  return slot->fixture->TestPoint(ToMeters(point));
}

Vector2 PhysicsWorld::Position(BodyId id) const {
  const BodySlot* slot = Get(id, "Position");
  // A missing body reads as the origin, so a caller that must tell the two apart asks IsValid.
  return slot ? ToUnits(slot->body->GetPosition()) : Vector2{};
}

void PhysicsWorld::SetPosition(BodyId id, Vector2 position) {
  BodySlot* slot = Get(id, "SetPosition");
  if (!slot || !Finite(position)) return;
  // A jump, not a movement: the velocity stays as it was and nothing in between is hit.
  slot->body->SetTransform(ToMeters(position), slot->body->GetAngle());
  slot->body->SetAwake(true);
}

float PhysicsWorld::AngleDegrees(BodyId id) const {
  const BodySlot* slot = Get(id, "AngleDegrees");
  // Not wrapped: a body that has turned twice reads about 720.
  return slot ? slot->body->GetAngle() / DegToRad : 0.0f;
}

void PhysicsWorld::SetAngleDegrees(BodyId id, float degrees) {
  BodySlot* slot = Get(id, "SetAngleDegrees");
  if (!slot || !std::isfinite(degrees)) return;
  slot->body->SetTransform(slot->body->GetPosition(), degrees * DegToRad);
}

Vector2 PhysicsWorld::Velocity(BodyId id) const {
  const BodySlot* slot = Get(id, "Velocity");
  return slot ? ToUnits(slot->body->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vector2 velocity) {
  BodySlot* slot = Get(id, "SetVelocity");
  if (!slot || !Finite(velocity)) return;
  slot->body->SetLinearVelocity(ToMeters(velocity));
}

float PhysicsWorld::AngularVelocityDegrees(BodyId id) const {
  const BodySlot* slot = Get(id, "AngularVelocityDegrees");
  return slot ? slot->body->GetAngularVelocity() / DegToRad : 0.0f;
}

void PhysicsWorld::SetAngularVelocityDegrees(BodyId id, float degreesPerSecond) {
  BodySlot* slot = Get(id, "SetAngularVelocityDegrees");
  if (!slot || !std::isfinite(degreesPerSecond)) return;
  slot->body->SetAngularVelocity(degreesPerSecond * DegToRad);
}

void PhysicsWorld::AddForce(BodyId id, Vector2 force) {
  BodySlot* slot = Get(id, "AddForce");
  // A NaN force would poison the body for good; it is dropped instead.
  if (!slot || !Finite(force)) return;
  // Acts at the centre, so it causes no spin, and wakes the body. Box2D clears forces after a
  // step, so when one Advance runs several steps the force acts in the first only. At 100 units
  // per metre, a force of 100 on a mass of 1 accelerates it by 100 units per second squared.
  slot->body->ApplyForceToCenter(ToMeters(force), true);
}

void PhysicsWorld::AddImpulse(BodyId id, Vector2 impulse) {
  BodySlot* slot = Get(id, "AddImpulse");
  if (!slot || !Finite(impulse)) return;
  // Changes the velocity at once by impulse over mass, whatever the step length.
  slot->body->ApplyLinearImpulseToCenter(ToMeters(impulse), true);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  BodySlot* slot = Get(id, "SetDamping");
  if (!slot) return;
  slot->body->SetLinearDamping(linear);
  slot->body->SetAngularDamping(angular);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodySlot* slot = Get(id, "SetMass");
  // An unusable mass leaves the former one in force.
  if (!slot || !(mass > 0) || !std::isfinite(mass)) return;
  slot->mass = mass;
  ApplyMass(*slot);
}

float PhysicsWorld::Mass(BodyId id) const {
  const BodySlot* slot = Get(id, "Mass");
  return slot ? slot->mass : 0.0f;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  BodySlot* slot = Get(id, "SetBodyType");
  if (!slot) return;
  slot->body->SetType(ToBox2D(type));
  // Changing the type makes Box2D recompute the mass, so a body turned dynamic gets its requested
  // mass here.
  ApplyMass(*slot);
}

void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
  BodySlot* slot = Get(id, "SetSimulated");
  if (!slot || slot->body->IsEnabled() == simulated) return;
  slot->body->SetEnabled(simulated);
}

bool PhysicsWorld::IsSimulated(BodyId id) const {
  const BodySlot* slot = Get(id, "IsSimulated");
  return slot && slot->body->IsEnabled();
}

void PhysicsWorld::Step() {
  // Both events are raised outside the Box2D step, while its world is not locked, so handlers may
  // still change bodies and colliders. Colliders use this one to follow their object's scale.
  beforeStep.Raise();
  world_->Step(static_cast<float>(def_.fixedStepSeconds), def_.velocityIterations, def_.positionIterations);
  afterStep.Raise();
}

bool PhysicsWorld::Moving() const {
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) return true;
  return false;
}

int PhysicsWorld::Advance(double dtSeconds) {
  // Also turns away NaN, which would otherwise stay in the accumulator.
  if (!(dtSeconds > 0)) return 0;
  // Time short of a whole step is carried over: 0.05 s at a step of 0.02 s runs two steps and
  // keeps 0.01 s.
  accumulator_ += dtSeconds;
  int steps = 0;
  // A small tolerance so that 1/64 s frames and 1/64 s steps line up exactly.
  while (accumulator_ + 1e-9 >= def_.fixedStepSeconds && steps < def_.maxStepsPerAdvance) {
    accumulator_ -= def_.fixedStepSeconds;
    Step();
    ++steps;
  }
  // When the step limit is reached with a whole step or more still owed, the backlog is dropped,
  // so a long stall slows the simulation instead of burdening the frames after it.
  if (steps == def_.maxStepsPerAdvance && accumulator_ >= def_.fixedStepSeconds) accumulator_ = 0;
  return steps;
}

}  // namespace engine
