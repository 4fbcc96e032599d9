/*
 * Runs the physics components through scene frames and compares each object's transform with its
 * body. Influence goes both ways: steps move the object, and a position set by code has to reach
 * the body. Frames and steps differ in length, so positions in motion are compared with a
 * tolerance of about one step.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class PhysicsComponents : public enginetest::SceneTest {};

TEST_F(PhysicsComponents, BodyMovesItsObjectAndFollowsMovesByCode) {
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({10, 20, 5});
  auto* rb = ball->AddComponent<Rigidbody2D>(BodyDef{.velocity = {64, 0}});
  ball->AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 8});
  Frame(64);  // one second
  // From 10 at 64 units/s for 1 s; the tolerance leaves room for one 0.02 s step, 1.28 units,
  // still pending.
  EXPECT_NEAR(ball->transform().position().x, 74.0f, 1.5f);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 20.0f);
  EXPECT_FLOAT_EQ(ball->transform().position().z, 5.0f);

  ball->transform().SetPosition({500, 0, 5});  // a drag or a layout moves it
  Frame(2);  // 0.02 s steps: a 1/64 s frame may run none
  EXPECT_NEAR(rb->position().x, 500.0f, 2.0f);
  EXPECT_NEAR(ball->transform().position().x, 500.0f, 2.0f);

  rb->SetSimulated(false);
  Frame(10);
  EXPECT_EQ(ball->transform().position(), Vector3(rb->position().x, rb->position().y, 5));
  const float stopped = ball->transform().position().x;
  Frame(10);
  EXPECT_FLOAT_EQ(ball->transform().position().x, stopped);

  // Compared with the count just before, since the default world may hold other bodies too.
  const int bodies = PhysicsWorld::Default().BodyCount();
  Destroy(ball);
  Frame();
  EXPECT_EQ(PhysicsWorld::Default().BodyCount(), bodies - 1);
}

TEST_F(PhysicsComponents, CircleScalesWithItsObjectAndSwitchesOff) {
  GameObject* parent = GameObject::Create("canvas");
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* node = GameObject::Create("node", parent);
  node->transform().SetPosition({100, 100, 0});
  auto* circle = node->AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 10});  // no body: a static one
  EXPECT_TRUE(circle->OverlapPoint({119, 100}));  // radius 10 at scale 2
  EXPECT_FALSE(circle->OverlapPoint({121, 100}));
  parent->transform().SetLocalScale({3, 3, 1});
  Frame(2);
  // The circle did not reach 121 at scale 2, so 129 is inside only once the parent's new scale has
  // reached it.
  EXPECT_TRUE(circle->OverlapPoint({129, 100}));
  circle->SetEnabled(false);
  EXPECT_FALSE(circle->OverlapPoint({100, 100}));
}

}  // namespace
