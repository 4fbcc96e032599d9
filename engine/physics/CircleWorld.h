#pragma once
// CircleWorld: round bodies that never turn and touch without friction or bounce, in canvas units:
// the physics of the self-arranging layouts.
//
// A step runs as the rigid-body world's does: forces and damping change the velocities, contact
// impulses (warm-started from the step before) stop circles running into each other, the bodies
// move, and a few position passes push overlapping circles apart, leaving `slop` units of overlap
// so that resting contacts stay steady. Knowing that every shape is a circle and every body is
// dynamic, it keeps no broad phase between steps: one sweep over the circles finds the touching
// pairs, and pairs that the filter keeps apart are never made into contacts. Nothing sleeps; a
// layout decides itself when it rests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

struct CircleWorldDef {
  double fixedStepSeconds = 1.0 / 60;
  int velocityIterations = 8;
  int positionIterations = 3;
  float slop = 0.5f;            // units of overlap left alone
  float correction = 0.2f;      // share of an overlap mended by one position pass
  float maxCorrection = 20;     // units one position pass moves a contact at most
  float maxTranslation = 200;   // units a body moves in one step at most
};

struct CircleBodyDef {
  Vector2 position = {0, 0};  // units
  Vector2 velocity = {0, 0};  // units / s
  float linearDamping = 0;    // 1 / s
  float mass = 1;             // kg, whatever the circles' sizes
  bool simulated = true;      // false: the body neither moves nor touches
};

struct CircleDef {
  Vector2 offset = {0, 0};  // units, from the body's position
  float radius = 50;        // units
  bool enabled = true;      // a disabled circle keeps its settings but touches nothing
  ColliderFilter filter = {};
};

class CircleWorld {
public:
  explicit CircleWorld(const CircleWorldDef& def = {});

  BodyId CreateBody(const CircleBodyDef& def);
  // Destroys the body with its circles; a stale id is ignored.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  int BodyCount() const { return bodyCount_; }

  ColliderId AddCircle(BodyId body, const CircleDef& def);
  bool IsValid(ColliderId collider) const;
  void SetCircleRadius(ColliderId collider, float radius);
  float CircleRadius(ColliderId collider) const;
  void SetCircleOffset(ColliderId collider, Vector2 offset);
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool ColliderEnabled(ColliderId collider) const;

  Vector2 Position(BodyId body) const;
  void SetPosition(BodyId body, Vector2 position);
  Vector2 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vector2 velocity);
  // Acts during the next step only.
  void AddForce(BodyId body, Vector2 force);
  void SetSimulated(BodyId body, bool simulated);
  bool IsSimulated(BodyId body) const;

  // One fixed step.
  void Step();
  double StepSeconds() const { return def_.fixedStepSeconds; }
  // Pairs of circles that touched in the last step.
  int ContactCount() const { return static_cast<int>(contacts_.size()); }

private:
  struct Body {
    Vector2 position, velocity, force;
    float inverseMass = 1, damping = 0;
    std::uint32_t generation = 1;
    bool used = false, simulated = false;
    std::vector<std::uint32_t> circles;  // indexes into circles_
  };
  struct Circle {
    std::uint32_t owner = 0;  // index into bodies_
    std::uint32_t generation = 1;
    bool used = false;
    CircleDef def;
  };
  // A circle as this step sees it, sorted by filter and along x for the sweeps.
  struct Proxy {
    float left, right, x, y, radius;
    std::uint32_t circle, body;
    std::uint32_t group;  // index into filters_
  };
  struct Contact {
    std::uint64_t key;  // the two circles' indexes, lower first
    std::uint32_t a, b;  // bodies
    Vector2 offsetA, offsetB;
    float reach;  // the two radii together
    Vector2 normal;  // from a to b at the start of the step
    float normalMass;
    float impulse;
  };
  struct Impulse {
    std::uint64_t key;
    float impulse;
  };

  Body* Get(BodyId id, const char* what);
  const Body* Get(BodyId id, const char* what) const;
  Circle* Get(ColliderId id, const char* what);
  const Circle* Get(ColliderId id, const char* what) const;
  void FindContacts();
  void SweepWithin(std::size_t begin, std::size_t end);
  void SweepBetween(std::size_t a, std::size_t aEnd, std::size_t b, std::size_t bEnd);
  void Meet(const Proxy& p, const Proxy& q);
  void WarmStart();
  void SolveVelocities();
  bool SolvePositions();

  CircleWorldDef def_;
  std::vector<Body> bodies_;
  std::vector<Circle> circles_;
  std::vector<std::uint32_t> freeBodies_, freeCircles_;
  int bodyCount_ = 0;
  // Scratch of a step, kept for its capacity; contacts_ also carries the impulses to the next.
  std::vector<Proxy> proxies_;
  std::vector<Contact> contacts_, sorted_;
  std::vector<Impulse> previous_;
  std::vector<ColliderFilter> filters_;     // the distinct filters of this step's circles
  std::vector<std::size_t> groupStart_;     // where each filter's circles start in proxies_
};

}  // namespace engine
