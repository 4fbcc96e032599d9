/*
 * Drives a PhysicsWorld directly, without a scene, and checks motion, contacts, switching off,
 * stale ids and the pacing of steps. Step runs a single step, while Advance takes elapsed time,
 * runs as many fixed steps as fit and returns their number. Forces that must last are added from
 * beforeStep, so that they act in each step however the frames fall. Each test builds its own
 * worlds, so no bodies carry over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "support/FrameClock.h"

using namespace engine;

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Two circles joined by a spring of rest length 0: they meet and, when they collide, rest touching.
TEST(PhysicsWorld, TwoBodiesWithASpringSettleWithoutNaN) {
  struct Case {
    const char* name;
    std::uint16_t secondMask;
    float restDistance;
  };
  // 100 is the sum of both radii. The second case relies on the first circle's default category
  // lying outside mask 0x0002.
  const Case cases[] = {{"colliding", 0xFFFF, 100.0f}, {"filtered apart", 0x0002, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const BodyId a = world.CreateBody({.position = {-200, 10}, .linearDamping = 2});
    const BodyId b = world.CreateBody({.position = {150, -30}, .linearDamping = 2});
    world.AddCircle(a, {.radius = 50});
    world.AddCircle(b, {.radius = 50, .filter = {.mask = c.secondMask}});
    Subscription spring = world.beforeStep.Subscribe([&] {
      const Vector2 d = world.Position(b) - world.Position(a);
      world.AddForce(a, d * 300.0f);
      world.AddForce(b, d * -300.0f);
    });
    // Ten seconds, so that the linear damping can take the swing out of the spring before the
    // speeds are checked.
    for (int frame = 0; frame < testsupport::kFramesPerSecond * 10; ++frame) world.Advance(testsupport::kFrameSeconds);

    const Vector2 pa = world.Position(a), pb = world.Position(b);
    ASSERT_TRUE(Finite(pa) && Finite(pb));
    EXPECT_NEAR(Vector2::Distance(pa, pb), c.restDistance, 1.5f);
    EXPECT_LT(world.Velocity(a).Magnitude(), 1.0f);
    EXPECT_LT(world.Velocity(b).Magnitude(), 1.0f);
    // Equal and opposite forces keep the middle where it was.
    const Vector2 middle = (pa + pb) * 0.5f;
    // The start's middle: (-200 + 150) / 2 = -25 and (10 - 30) / 2 = -10. It holds for both cases
    // because contact pushes are equal and opposite too.
    EXPECT_NEAR(middle.x, -25.0f, 0.5f);
    EXPECT_NEAR(middle.y, -10.0f, 0.5f);
  }
}

// Fast circles thrown into each other: with dynamic bodies alone the time-of-impact pass changes
// nothing, so a world may leave it out; against a static wall it is what stops a fast body.
TEST(PhysicsWorld, ContinuousStepsOnlyMatterAgainstStaticBodies) {
  // Builds the same scene on each call and returns where the twelve bodies end. Nothing is random,
  // so two runs can differ only through the two flags.
  auto run = [](bool continuous, bool wall) {
    PhysicsWorld world({.continuous = continuous});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
      // A grid of 4 by 3, 60 apart, so circles of radius 10 start clear of each other. The
      // remainders scatter the velocities repeatably: i = 1 starts at (-30, 0) with (-900, 900).
      bodies.push_back(world.CreateBody({.position = {static_cast<float>(i % 4) * 60 - 90, static_cast<float>(i / 4) * 60},
                                         .velocity = {static_cast<float>((i * 37) % 11 - 5) * 900, static_cast<float>((i * 53) % 7 - 3) * 900}}));
      world.AddCircle(bodies.back(), {.radius = 10});
    }
    // The wall's top is at y = -400 + 300 = -100, below the lowest row at y = 0, so no body starts
    // inside it.
    if (wall) world.AddCircle(world.CreateBody({.type = BodyType::Static, .position = {0, -400}}), {.radius = 300});
    for (int i = 0; i < 120; ++i) world.Step();
    std::vector<Vector2> at;
    for (BodyId b : bodies) at.push_back(world.Position(b));
    return at;
  };
  const std::vector<Vector2> with = run(true, false), without = run(false, false);
  for (std::size_t i = 0; i < with.size(); ++i) {
    // Exact equality on purpose: a tolerance would hide a small influence of the pass.
    EXPECT_EQ(with[i].x, without[i].x) << i;
    EXPECT_EQ(with[i].y, without[i].y) << i;
  }
  // Guards the comparison above, which would also hold if the continuous flag had no effect at
  // all. One differing coordinate is enough.
  const std::vector<Vector2> walled = run(true, true), unwalled = run(false, true);
  bool differ = false;
  for (std::size_t i = 0; i < walled.size(); ++i) differ = differ || walled[i].x != unwalled[i].x || walled[i].y != unwalled[i].y;
  EXPECT_TRUE(differ) << "the pass was not switched off";
}

TEST(PhysicsWorld, WorksInCanvasUnitsWhateverTheScale) {
  for (float unitsPerMeter : {1.0f, 100.0f, 1000.0f}) {
    SCOPED_TRACE(unitsPerMeter);
    // With a step as long as a frame, each Advance runs exactly one step, so the 64 frames give 64
    // steps at every scale.
    PhysicsWorld world({.unitsPerMeter = unitsPerMeter, .fixedStepSeconds = testsupport::kFrameSeconds});
    const BodyId moving = world.CreateBody({.velocity = {100, 0}});
    const BodyId pushed = world.CreateBody({.position = {0, 500}, .mass = 2});
    world.AddCircle(moving, {.radius = 10});
    world.AddCircle(pushed, {.radius = 10});
    Subscription push = world.beforeStep.Subscribe([&] { world.AddForce(pushed, {200, 0}); });
    int steps = 0;
    for (int frame = 0; frame < 64; ++frame) steps += world.Advance(testsupport::kFrameSeconds);
    EXPECT_EQ(steps, 64);
    EXPECT_NEAR(world.Position(moving).x, 100.0f, 0.05f);
    EXPECT_NEAR(world.Velocity(pushed).x, 100.0f, 0.05f);  // 200 / 2 × 1 s
    // The mass stays as given to the body; neither the circle's area nor the scale may change it.
    EXPECT_FLOAT_EQ(world.Mass(pushed), 2.0f);
  }
}

TEST(PhysicsWorld, CollidersAndBodiesSwitchOffAndResize) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody({.position = {100, 100}, .velocity = {50, 0}});
  const ColliderId circle = world.AddCircle(body, {.radius = 20});
  EXPECT_TRUE(world.OverlapPoint(circle, {115, 100}));
  EXPECT_FALSE(world.OverlapPoint(circle, {125, 100}));
  world.SetCircleRadius(circle, 30);
  EXPECT_TRUE(world.OverlapPoint(circle, {125, 100}));
  world.SetColliderEnabled(circle, false);
  EXPECT_FALSE(world.OverlapPoint(circle, {100, 100}));
  // A disabled circle still keeps its latest radius.
  EXPECT_FLOAT_EQ(world.CircleRadius(circle), 30.0f);

  world.SetSimulated(body, false);
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_EQ(world.Position(body), Vector2(100, 100));
  world.SetSimulated(body, true);
  world.Step();
  // No velocity is set again, so moving on shows that the 50 units/s outlasted the time out of the
  // simulation.
  EXPECT_GT(world.Position(body).x, 100.0f);
}

TEST(PhysicsWorld, StaleIdsReadAsGoneAndNeverAliasANewBody) {
  PhysicsWorld world;
  const BodyId old = world.CreateBody({.position = {1, 2}});
  const ColliderId oldCircle = world.AddCircle(old, {});
  world.DestroyBody(old);
  const BodyId fresh = world.CreateBody({.position = {7, 8}});
  EXPECT_EQ(fresh.index, old.index);  // the slot is reused...
  EXPECT_FALSE(world.IsValid(old));   // ...but the old id does not reach the new body
  // The circle was never removed by itself; destroying its body ended it.
  EXPECT_FALSE(world.IsValid(oldCircle));
  LogCapture log;
  EXPECT_EQ(world.Position(old), Vector2());
  world.AddForce(old, {1, 1});
  EXPECT_TRUE(log.Contains("PhysicsWorld.Position: body no longer exists"));
  EXPECT_EQ(world.Position(fresh), Vector2(7, 8));
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST(PhysicsWorld, LongFramesRunAtMostTheStepLimit) {
  PhysicsWorld world({.fixedStepSeconds = 0.02, .maxStepsPerAdvance = 5});
  EXPECT_EQ(world.Advance(0.01), 0);
  EXPECT_EQ(world.Advance(0.01), 1);
  // One second holds 50 steps of 0.02 s, but the limit cuts them to 5.
  EXPECT_EQ(world.Advance(1.0), 5);
  EXPECT_EQ(world.Advance(0.0), 0);  // the backlog of the long frame was dropped
}

}  // namespace
