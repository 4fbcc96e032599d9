/*
 * Checks transform arithmetic and hierarchy on a parent that is moved, turned 90 degrees about Z
 * and scaled by 2, with a child one unit along its X axis. With those values, translating before
 * rotating or scaling would give a different answer. Later tests move the child between parents,
 * reorder siblings and derive the local position in a subclass.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public enginetest::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerZ(90);
    parent->transform().SetLocalScale({2, 2, 1});
    child = GameObject::Create("child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
  }
  GameObject *parent, *child;
};

TEST_F(TransformTest, WorldValuesComposeTheChain) {
  Transform& t = child->transform();
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 0, 0).
  ExpectNear(t.position(), {10, 2, 0});
  EXPECT_NEAR(t.eulerZ(), 90, 1e-3f);
  ExpectNear(t.lossyScale(), {2, 2, 1});
  ExpectNear(t.TransformPoint({1, 0, 0}), {10, 4, 0});
  // A vector takes scale and rotation but no position; a direction, next, takes rotation only and
  // keeps its length.
  ExpectNear(t.TransformVector({1, 0, 0}), {0, 2, 0});
  ExpectNear(t.TransformDirection({1, 0, 0}), {0, 1, 0});
  for (Vector3 p : {Vector3{3, -4, 0}, Vector3{0.5f, 7, 2}}) {
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p);
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p);
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
  GameObject* other = GameObject::Create("other");
  other->transform().SetLocalPosition({-5, 5, 0});
  child->SetParent(other, true);
  ExpectNear(child->transform().position(), {10, 2, 0});
  EXPECT_NEAR(child->transform().eulerZ(), 90, 1e-3f);
  ExpectNear(child->transform().lossyScale(), {2, 2, 1});
  child->SetParent(parent, false);
  // The first move left (10, 2, 0) - (-5, 5, 0) = (15, -3, 0) as the local position; passing false
  // carries it over unchanged.
  ExpectNear(child->transform().localPosition(), {15, -3, 0});
  ExpectNear(child->transform().localScale(), {2, 2, 1});
}

TEST_F(TransformTest, SetPositionWritesThroughTheParent) {
  child->transform().SetPosition({0, 0, 0});
  ExpectNear(child->transform().position(), {0, 0, 0});
  // The world offset from the parent, (-10, 0, 0), is turned back 90 degrees to (0, 10, 0), then
  // halved by the scale.
  ExpectNear(child->transform().localPosition(), {0, 5, 0});
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* b = GameObject::Create("b", parent);
  GameObject* c = GameObject::Create("c", parent);
  auto names = [&] {
    std::string s;
    for (int i = 0; i < parent->childCount(); ++i) s += parent->child(i)->name() + " ";
    return s;
  };
  c->SetAsFirstSibling();
  EXPECT_EQ(names(), "c child b ");
  c->SetAsLastSibling();
  EXPECT_EQ(names(), "child b c ");
  b->SetSiblingIndex(0);
  EXPECT_EQ(names(), "b child c ");
  // An index past the end is clamped to the last place, 2 here.
  b->SetSiblingIndex(99);
  EXPECT_EQ(names(), "child c b ");
  EXPECT_EQ(b->siblingIndex(), 2);
}

// A transform that derives its local position (as a rectangle does from anchors).
struct Offset : Transform {
  Vector3 base{100, 0, 0};
  Vector3 offset{};
  int children = 0;
  Vector3 ReadLocalPosition() const override { return base + offset; }
  // Must stay the inverse of ReadLocalPosition, or a position written would not be the one read
  // back.
  void WriteLocalPosition(Vector3 p) override { offset = p - base; }
  void OnTransformChildrenChanged() override { ++children; }
};

TEST_F(TransformTest, SubclassDerivesLocalPosition) {
  GameObject* o = GameObject::CreateWith<Offset>("rect");
  auto* rt = o->rectTransform<Offset>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(o->GetComponent<Offset>(), rt);
  ExpectNear(o->transform().position(), {100, 0, 0});
  o->transform().SetPosition({110, 0, 0});
  ExpectNear(rt->offset, {10, 0, 0});
  GameObject* kid = GameObject::Create("kid", o);
  kid->SetActive(false);
  kid->SetAsFirstSibling();
  // Creating, deactivating and reordering the kid give two notifications, not three.
  EXPECT_EQ(rt->children, 2);
}

}  // namespace
