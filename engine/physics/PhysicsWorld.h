#pragma once
// PhysicsWorld: 2D rigid bodies with circle colliders over Box2D, in canvas units.
//
// Everything the caller sees is in canvas units (positions, radii, velocities per second, forces
// as mass × units / s²); one factor, unitsPerMeter, converts to Box2D's metres so that canvas
// sizes of 10 to 1000 stay in its well-behaved range. A body's mass is set directly (default 1),
// not derived from its colliders' areas. Bodies and colliders are named by generational ids that
// read as invalid once destroyed. The world steps at a fixed rate inside Advance, which the frame
// loop calls once a frame; beforeStep runs ahead of every step (per-step forces, layouts) and
// afterStep behind it (copying poses back to the scene).
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

struct PhysicsWorldDef {
  Vector2 gravity = {0, 0};      // units / s²
  float unitsPerMeter = 100;     // canvas units per Box2D metre
  double fixedStepSeconds = 0.02;
  int velocityIterations = 8;
  int positionIterations = 3;
  int maxStepsPerAdvance = 5;    // a long frame runs at most this many steps; the rest is dropped
  // Box2D's time-of-impact pass, which keeps fast bodies from passing through static and kinematic
  // ones; a world of dynamic bodies alone steps the same without it, and skips its walk of every contact.
  bool continuous = true;
};

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vector2 position = {0, 0};        // units
  float angleDegrees = 0;
  Vector2 velocity = {0, 0};        // units / s
  float angularVelocityDegrees = 0; // degrees / s
  float linearDamping = 0;          // 1 / s
  float angularDamping = 0.05f;     // 1 / s
  float gravityScale = 1;
  float mass = 1;                   // kg, whatever the colliders' sizes
  bool fixedRotation = false;
  bool simulated = true;            // false: the body neither moves nor collides
};

struct CircleColliderDef {
  Vector2 offset = {0, 0};  // units, in the body's frame
  float radius = 50;        // units
  float friction = 0.4f;
  float restitution = 0;
  bool isTrigger = false;   // reports nothing and pushes nothing
  bool enabled = true;
  ColliderFilter filter = {};
};

class PhysicsWorld {
public:
  explicit PhysicsWorld(const PhysicsWorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running screens, stepped by the frame loop's physics phase with the scaled
  // frame time.
  static PhysicsWorld& Default();

  BodyId CreateBody(const BodyDef& def);
  // Destroys the body with its colliders; a stale id is ignored.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  int BodyCount() const;

  ColliderId AddCircle(BodyId body, const CircleColliderDef& def);
  void RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  void SetCircleRadius(ColliderId collider, float radius);
  float CircleRadius(ColliderId collider) const;
  void SetCircleOffset(ColliderId collider, Vector2 offset);
  // A disabled collider keeps its settings but touches nothing and contains no point.
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool ColliderEnabled(ColliderId collider) const;
  void SetFilter(ColliderId collider, const ColliderFilter& filter);
  // Whether an enabled collider contains a point given in world units.
  bool OverlapPoint(ColliderId collider, Vector2 point) const;

  Vector2 Position(BodyId body) const;
  void SetPosition(BodyId body, Vector2 position);
  float AngleDegrees(BodyId body) const;
  void SetAngleDegrees(BodyId body, float degrees);
  Vector2 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vector2 velocity);
  float AngularVelocityDegrees(BodyId body) const;
  void SetAngularVelocityDegrees(BodyId body, float degreesPerSecond);
  // Acts during the next step only (call it from beforeStep for a lasting force).
  void AddForce(BodyId body, Vector2 force);
  // Changes the velocity at once by impulse / mass.
  void AddImpulse(BodyId body, Vector2 impulse);
  void SetDamping(BodyId body, float linear, float angular);
  void SetMass(BodyId body, float mass);
  float Mass(BodyId body) const;
  void SetBodyType(BodyId body, BodyType type);
  void SetSimulated(BodyId body, bool simulated);
  bool IsSimulated(BodyId body) const;

  // Runs the fixed steps that are due after `dtSeconds` more; returns how many ran.
  int Advance(double dtSeconds);
  // Whether a simulated body that is not static is awake: the next steps still move something.
  bool Moving() const;
  // Drops the part of a fixed step carried over from earlier advances (a new run).
  void ResetTime() { accumulator_ = 0; }
  // One fixed step now, with its beforeStep and afterStep.
  void Step();
  double StepSeconds() const { return def_.fixedStepSeconds; }
  float UnitsPerMeter() const { return def_.unitsPerMeter; }

  Event<> beforeStep;
  Event<> afterStep;

private:
  struct BodySlot {
    b2Body* body = nullptr;
    std::uint32_t generation = 1;
    float mass = 1;
    std::vector<std::uint32_t> colliders;  // indexes into colliders_
  };
  struct ColliderSlot {
    b2Fixture* fixture = nullptr;  // null while disabled
    std::uint32_t generation = 1;
    BodyId owner;
    CircleColliderDef def;
    bool used = false;
  };

  BodySlot* Get(BodyId id, const char* what) const;
  ColliderSlot* Get(ColliderId id, const char* what) const;
  void Rebuild(ColliderSlot& slot);  // recreates the fixture after a change of shape
  void ApplyMass(BodySlot& slot);
  b2Vec2 ToMeters(Vector2 v) const { return {v.x / def_.unitsPerMeter, v.y / def_.unitsPerMeter}; }
  Vector2 ToUnits(b2Vec2 v) const { return {v.x * def_.unitsPerMeter, v.y * def_.unitsPerMeter}; }

  PhysicsWorldDef def_;
  std::unique_ptr<b2World> world_;
  mutable std::vector<BodySlot> bodies_;
  mutable std::vector<ColliderSlot> colliders_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<std::uint32_t> freeColliders_;
  double accumulator_ = 0;
};

}  // namespace engine
