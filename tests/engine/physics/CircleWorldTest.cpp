#include "engine/physics/CircleWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Two circles pulled together by a spring of rest length 0: they rest touching (up to the slop the
// world leaves) when their filters let them touch, on top of each other when not; either way the
// contact pushes both alike, so their middle stays where it was.
TEST(CircleWorld, TwoCirclesPulledTogetherRestTouchingUnlessTheFilterKeepsThemApart) {
  struct Case {
    const char* name;
    ColliderFilter a, b;
    float restDistance;
  };
  const Case cases[] = {
      {"default filters", {}, {}, 100},
      {"b's mask leaves a out", {.category = 0x1}, {.category = 0x2, .mask = 0x2}, 0},
      {"a's mask leaves b out", {.category = 0x1, .mask = 0x1}, {.category = 0x2}, 0},
      {"a negative group keeps apart", {.group = -3}, {.group = -3}, 0},
      {"a positive group touches despite the masks", {.mask = 0, .group = 2}, {.mask = 0, .group = 2}, 100},
      {"different groups fall back to the masks", {.group = -1}, {.group = -2}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CircleWorld world;
    const BodyId a = world.CreateBody({.position = {-200, 10}, .linearDamping = 4});
    const BodyId b = world.CreateBody({.position = {150, -30}, .linearDamping = 4, .mass = 3});
    world.AddCircle(a, {.radius = 40, .filter = c.a});
    world.AddCircle(b, {.radius = 60, .filter = c.b});
    const Vector2 middle = (world.Position(a) + world.Position(b) * 3) * 0.25f;
    for (int i = 0; i < 600; ++i) {
      const Vector2 d = world.Position(b) - world.Position(a);
      world.AddForce(a, d * 300.0f);
      world.AddForce(b, d * -300.0f);
      world.Step();
    }
    const Vector2 pa = world.Position(a), pb = world.Position(b);
    ASSERT_TRUE(Finite(pa) && Finite(pb));
    EXPECT_NEAR(Vector2::Distance(pa, pb), c.restDistance, 1.5f);
    EXPECT_LT(world.Velocity(a).Magnitude(), 1.0f);
    EXPECT_EQ(world.ContactCount(), c.restDistance > 0 ? 1 : 0);
    const Vector2 after = (pa + pb * 3) * 0.25f;
    EXPECT_NEAR(after.x, middle.x, 0.5f);
    EXPECT_NEAR(after.y, middle.y, 0.5f);
  }
}

// A circle thrown at a resting one meets it only where both take part: a disabled circle, a body
// out of the simulation, a circle moved off the path and another circle of the thrower's own body
// are passed through; the resting body itself never moves when out of the simulation.
TEST(CircleWorld, OnlyEnabledCirclesOfSimulatedBodiesMeet) {
  struct Case {
    const char* name;
    bool enabled, simulated;
    Vector2 offset;
    bool sameBody;
    bool meets;
  };
  const Case cases[] = {
      {"both take part", true, true, {0, 0}, false, true},
      {"its circle disabled", false, true, {0, 0}, false, false},
      {"its body not simulated", true, false, {0, 0}, false, false},
      {"its circle offset off the path", true, true, {0, 300}, false, false},
      {"its circle offset onto the path", true, true, {0, -300}, false, true},
      {"the thrower's own second circle", true, true, {0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CircleWorld world;
    const BodyId thrown = world.CreateBody({.position = {-300, 0}, .velocity = {600, 0}});
    world.AddCircle(thrown, {.radius = 50});
    // Heavy, so that a hit stops the thrower instead of carrying both on.
    const BodyId resting = world.CreateBody({.position = {0, c.offset.y < 0 ? 300.0f : 0.0f}, .mass = 1000, .simulated = c.simulated});
    const ColliderId target = world.AddCircle(c.sameBody ? thrown : resting, {.radius = 50, .enabled = c.enabled});
    if (c.sameBody) world.SetCircleOffset(target, {60, 0});  // overlapping its first circle
    else world.SetCircleOffset(target, c.offset);
    const Vector2 restingAt = world.Position(resting);
    for (int i = 0; i < 120; ++i) world.Step();
    EXPECT_EQ(world.Position(thrown).x < 0, c.meets) << "thrown ends at " << world.Position(thrown).x;
    if (!c.meets) {
      EXPECT_EQ(world.ContactCount(), 0);
    }
    if (!c.simulated) {
      EXPECT_EQ(world.Position(resting), restingAt);
    }
    EXPECT_FLOAT_EQ(world.CircleRadius(target), 50.0f);
    EXPECT_EQ(world.ColliderEnabled(target), c.enabled);
  }
}

// Circles dropped in one heap, two of them exactly on the same spot, with a spring holding them to
// the middle: they spread into a pack where no two overlap by more than the slop, and nothing
// turns to NaN.
TEST(CircleWorld, AHeapSpreadsIntoAPackWithoutOverlaps) {
  CircleWorld world;
  std::vector<BodyId> bodies;
  for (int i = 0; i < 40; ++i) {
    const Vector2 at = i == 1 ? Vector2{} : Vector2{static_cast<float>((i * 37) % 13 - 6), static_cast<float>((i * 53) % 11 - 5)};
    bodies.push_back(world.CreateBody({.position = at, .linearDamping = 30}));
    world.AddCircle(bodies.back(), {.radius = 50});
  }
  for (int i = 0; i < 300; ++i) {
    for (BodyId b : bodies) world.AddForce(b, world.Position(b) * -300.0f);
    world.Step();
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    ASSERT_TRUE(Finite(world.Position(bodies[i]))) << i;
    for (std::size_t j = i + 1; j < bodies.size(); ++j)
      EXPECT_GE(Vector2::Distance(world.Position(bodies[i]), world.Position(bodies[j])), 100.0f - 2.0f) << i << " and " << j;
  }
}

TEST(CircleWorld, StaleIdsReadAsGoneAndNeverAliasANewBody) {
  CircleWorld world;
  const BodyId old = world.CreateBody({.position = {1, 2}});
  const ColliderId oldCircle = world.AddCircle(old, {});
  world.DestroyBody(old);
  const BodyId fresh = world.CreateBody({.position = {7, 8}});
  const ColliderId freshCircle = world.AddCircle(fresh, {.radius = 5});
  EXPECT_EQ(fresh.index, old.index);  // the slots are reused...
  EXPECT_EQ(freshCircle.index, oldCircle.index);
  EXPECT_FALSE(world.IsValid(old));  // ...but the old ids do not reach the new ones
  EXPECT_FALSE(world.IsValid(oldCircle));
  LogCapture log;
  EXPECT_EQ(world.Position(old), Vector2());
  world.AddForce(old, {1, 1});
  world.SetCircleRadius(oldCircle, 80);
  EXPECT_TRUE(log.Contains("CircleWorld.Position: body no longer exists"));
  EXPECT_TRUE(log.Contains("CircleWorld.SetCircleRadius: collider no longer exists"));
  EXPECT_FLOAT_EQ(world.CircleRadius(freshCircle), 5.0f);
  // A NaN force or position is dropped rather than poisoning the body.
  world.AddForce(fresh, {NAN, 0});
  world.SetPosition(fresh, {INFINITY, 0});
  world.Step();
  EXPECT_EQ(world.Position(fresh), Vector2(7, 8));
  EXPECT_EQ(world.BodyCount(), 1);
}

}  // namespace
