#include <gtest/gtest.h>

#include "engine/SceneFixture.h"

using namespace engine;

namespace {

struct Marker : Component {
  virtual ~Marker() = default;
};
struct Special : Marker {};
struct IPing {
  virtual ~IPing() = default;
  virtual int Ping() = 0;
};
struct Pinger : Component, IPing {
  int Ping() override { return 7; }
};

// root
//   a (Marker)
//     a1 (inactive, Special)
//     a2 (Special)
//   b (Marker, tag "Content")
class Find : public enginetest::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    root = GameObject::Create("root");
    a = GameObject::Create("a", root);
    a1 = GameObject::Create("a1", a);
    a2 = GameObject::Create("a2", a);
    b = GameObject::Create("b", root);
    a->AddComponent<Marker>();
    a1->AddComponent<Special>();
    a2->AddComponent<Special>();
    b->AddComponent<Marker>();
    b->SetTag("Content");
    a1->SetActive(false);
  }
  GameObject *root, *a, *a1, *a2, *b;
};

TEST_F(Find, InChildrenIsPreOrderAndSkipsInactiveUnlessAsked) {
  EXPECT_EQ(root->GetComponentInChildren<Special>()->gameObject(), a2);
  EXPECT_EQ(root->GetComponentInChildren<Special>(true)->gameObject(), a1);
  std::vector<GameObject*> order;
  for (Marker* m : root->GetComponentsInChildren<Marker>(true)) order.push_back(m->gameObject());
  EXPECT_EQ(order, (std::vector<GameObject*>{a, a1, a2, b}));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 3u);
  EXPECT_EQ(a1->GetComponentInChildren<Special>(), nullptr);  // itself inactive
}

TEST_F(Find, InParentsStartsAtSelfAndSkipsInactive) {
  EXPECT_EQ(a2->GetComponentInParent<Marker>()->gameObject(), a2);  // base class accepted
  GameObject* deep = GameObject::Create("deep", a1);
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->gameObject(), a);  // inactive a1 skipped
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->gameObject(), a1);
}

TEST_F(Find, SceneQueriesFollowRootOrderThenPersistentRoots) {
  GameObject* p = GameObject::Create("persistent");
  p->AddComponent<Special>();
  DontDestroyOnLoad(p);
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Special>();
  std::vector<GameObject*> order;
  for (Special* s : Scene::FindObjectsOfType<Special>(true)) order.push_back(s->gameObject());
  EXPECT_EQ(order, (std::vector<GameObject*>{a1, a2, later, p}));
  EXPECT_EQ(Scene::FindObjectOfType<Special>()->gameObject(), a2);
  EXPECT_EQ(Scene::FindObjectsOfType<Special>().size(), 3u);
}

TEST_F(Find, InterfacesAreFound) {
  b->AddComponent<Pinger>();
  IPing* ping = root->GetComponentInChildren<IPing>();
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->Ping(), 7);
  Ref<IPing> r(ping);
  EXPECT_EQ(r.Get(), ping);
}

TEST_F(Find, ByTagActiveOnlyAndTagsChangeAtRunTime) {
  EXPECT_EQ(Scene::FindWithTag("Content"), b);
  a1->SetTag("Content");
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Content"), (std::vector<GameObject*>{b}));
  a1->SetActive(true);
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Content"), (std::vector<GameObject*>{a1, b}));
  b->SetTag("Dock");
  EXPECT_EQ(Scene::FindWithTag("Content"), a1);
}

TEST_F(Find, ByNameAndPathIncludeInactive) {
  EXPECT_EQ(root->Find("a/a1"), a1);
  EXPECT_EQ(root->Find("b"), b);
  EXPECT_EQ(root->Find("a/zz"), nullptr);
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_EQ(root->FindDeep("a2"), a2);
  EXPECT_EQ(Scene::Find("a1"), a1);
  EXPECT_EQ(Scene::Find("root/a/a2"), a2);
  EXPECT_EQ(Scene::Find("/root"), root);
  EXPECT_EQ(Scene::Find("a/a2"), nullptr);  // a path starts at a root
}

TEST_F(Find, ObjectWaitingForDestroyIsStillFound) {
  Destroy(a2);
  EXPECT_EQ(root->GetComponentInChildren<Special>()->gameObject(), a2);
  EXPECT_TRUE(a2->IsDestroying());
  Scene::RunDestroyPoint();
  EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(a->childCount(), 1);
}

}  // namespace
