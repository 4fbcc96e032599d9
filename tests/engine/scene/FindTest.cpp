/*
 * Checks how components and objects are looked up by type, tag, name and path, first in a
 * five-object tree and then in a chain 300 objects deep. Each fixture builds its objects afresh in
 * SetUp, and the tests then change parents, active state, tags or components and ask the same
 * question again. Expected answers rest on depth-first order from the scene's roots, on inactive
 * objects being left out of type and tag searches unless requested, and on destroyed objects
 * staying visible until the destroy point runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct Marker : Component {
  virtual ~Marker() = default;
};
// Derives from Marker, so a search for Marker also returns every Special, while a search for
// Special leaves plain Markers out.
struct Special : Marker {};
// Not a Component itself, so a search for it has to cross from the component to another base of
// the same object.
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
    // The inactive a1 comes before a2 in depth-first order, so a search that wrongly counts it
    // gives a1 where a2 is expected.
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
  // The active holders are a, a2 and b. Without the flag a1 drops out, which takes the four of the
  // full list down to three.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 3u);
  EXPECT_EQ(a1->GetComponentInChildren<Special>(), nullptr);  // itself inactive
}

TEST_F(Find, InParentsStartsAtSelfAndSkipsInactive) {
  EXPECT_EQ(a2->GetComponentInParent<Marker>()->gameObject(), a2);  // base class accepted
  // The new object holds no Marker, so the climb from it has to pass a1 before it reaches a.
  GameObject* deep = GameObject::Create("deep", a1);
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->gameObject(), a);  // inactive a1 skipped
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->gameObject(), a1);
}

TEST_F(Find, SceneQueriesFollowRootOrderThenPersistentRoots) {
  GameObject* p = GameObject::Create("persistent");
  p->AddComponent<Special>();
  // p was created before later but is listed after it below: persistent roots follow the ordinary
  // ones whatever the order of creation.
  DontDestroyOnLoad(p);
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Special>();
  std::vector<GameObject*> order;
  for (Special* s : Scene::FindObjectsOfType<Special>(true)) order.push_back(s->gameObject());
  EXPECT_EQ(order, (std::vector<GameObject*>{a1, a2, later, p}));
  EXPECT_EQ(Scene::FindObjectOfType<Special>()->gameObject(), a2);
  // a2, later and p count; a1 is inactive.
  EXPECT_EQ(Scene::FindObjectsOfType<Special>().size(), 3u);
}

TEST_F(Find, InterfacesAreFound) {
  b->AddComponent<Pinger>();
  IPing* ping = root->GetComponentInChildren<IPing>();
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->Ping(), 7);
  // A handle can be made from the interface pointer alone and must give back that same pointer,
  // not the address of the component part.
  Ref<IPing> r(ping);
  EXPECT_EQ(r.Get(), ping);
}

TEST_F(Find, ByTagActiveOnlyAndTagsChangeAtRunTime) {
  EXPECT_EQ(Scene::FindWithTag("Content"), b);
  // a1 is inactive, so its new tag has no effect on the next search and appears only once the
  // object is activated.
  a1->SetTag("Content");
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Content"), (std::vector<GameObject*>{b}));
  a1->SetActive(true);
  // Results come in scene order, not in the order the tags were set: b had the tag first, yet a1
  // precedes it.
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Content"), (std::vector<GameObject*>{a1, b}));
  b->SetTag("Dock");
  EXPECT_EQ(Scene::FindWithTag("Content"), a1);
}

TEST_F(Find, ByNameAndPathIncludeInactive) {
  EXPECT_EQ(root->Find("a/a1"), a1);
  EXPECT_EQ(root->Find("b"), b);
  EXPECT_EQ(root->Find("a/zz"), nullptr);
  // An empty path names nothing; it does not stand for the object it is asked on.
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_EQ(root->FindDeep("a2"), a2);
  // A bare name is matched at any depth, here two levels down on an inactive object. A name with a
  // slash is walked from the roots instead.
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
  // a1 still holds a Special but is inactive, so the default search finds nothing, and a1 is the
  // one child left under a.
  EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(a->childCount(), 1);
}

// Lookups up a deep chain keep their answers on the objects they passed; every change that could
// alter an answer must reach the objects below it.
struct Scope : InheritedComponent {};
struct ScopeB : InheritedComponent {};

class DeepChain : public enginetest::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    chain.push_back(GameObject::Create("0"));
    // Each object becomes the child of the one before, so an index in the chain is also the depth:
    // chain[299], the bottom, lies at depth 299.
    for (int i = 1; i < 300; ++i) chain.push_back(GameObject::Create(std::to_string(i), chain.back()));
    top = chain.front()->AddComponent<Scope>();
  }
  GameObject* bottom() const { return chain.back(); }
  std::vector<GameObject*> chain;
  Scope* top = nullptr;
};

TEST_F(DeepChain, InheritedLookupsFollowAddedRemovedAndMovedComponents) {
  // These first lookups matter beyond their own result: they give the objects on the way an answer
  // to keep, which the later changes must then correct. The null answer for ScopeB is such a case
  // too.
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), top);
  EXPECT_EQ(bottom()->GetComponentInParent<ScopeB>(), nullptr);
  EXPECT_EQ(bottom()->depth(), 299);

  Scope* middle = chain[150]->AddComponent<Scope>();
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), middle);
  // chain[149] lies just above the new component, so its answer must not change.
  EXPECT_EQ(chain[149]->GetComponentInParent<Scope>(), top);
  ScopeB* other = chain[200]->AddComponent<ScopeB>();  // another kind on the way: passed over
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), middle);
  EXPECT_EQ(bottom()->GetComponentInParent<ScopeB>(), other);
  EXPECT_EQ(bottom()->GetComponentsInParent<Scope>(), (std::vector<Scope*>{middle, top}));

  chain[150]->SetActive(false);  // inactive holders are skipped unless asked, as for any component
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(true), middle);
  chain[150]->SetActive(true);

  Destroy(middle);
  Scene::RunDestroyPoint();
  // With middle gone the answer falls back to the component at the top, 299 levels up.
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), top);

  // The lower half moves under a root of its own, then back deeper than before.
  GameObject* elsewhere = GameObject::Create("elsewhere");
  chain[100]->SetParent(elsewhere, false);
  // The only Scope left sits on chain[0], which is no longer an ancestor.
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), nullptr);
  // chain[100] is now at depth 1 and the bottom 199 levels below it, which makes 200.
  EXPECT_EQ(bottom()->depth(), 200);
  ScopeB* outer = elsewhere->AddComponent<ScopeB>();
  // The ScopeB on chain[200] is nearer to the bottom than the one on the new root. chain[199] lies
  // above it and so sees the outer one.
  EXPECT_EQ(bottom()->GetComponentInParent<ScopeB>(), other);
  EXPECT_EQ(chain[199]->GetComponentInParent<ScopeB>(), outer);
  chain[100]->SetParent(chain[99], false);
  EXPECT_EQ(bottom()->GetComponentInParent<Scope>(), top);
  EXPECT_EQ(bottom()->depth(), 299);
  // This puts elsewhere at depth 100 and chain[100] at 101, so the bottom ends at 101 + 199 = 300.
  elsewhere->SetParent(chain[99], false);
  chain[100]->SetParent(elsewhere, false);
  EXPECT_EQ(bottom()->depth(), 300);
  EXPECT_EQ(chain[199]->GetComponentInParent<ScopeB>(), outer);
}

TEST_F(DeepChain, AncestryAnswersBothWaysAndRefusesCycles) {
  GameObject* side = GameObject::Create("side", chain[10]);
  struct Case {
    GameObject* object;
    GameObject* ancestor;
    bool expected;
  };
  // An object counts as a child of itself, and a null ancestor gives false. side hangs from
  // chain[10], so chain[11] is its sibling and not its ancestor.
  for (const Case& c : {Case{bottom(), chain[0], true}, Case{bottom(), chain[298], true}, Case{bottom(), bottom(), true},
                        Case{chain[0], bottom(), false}, Case{side, chain[10], true}, Case{side, chain[11], false},
                        Case{bottom(), side, false}, Case{bottom(), nullptr, false}}) {
    SCOPED_TRACE(c.object->name() + " under " + (c.ancestor ? c.ancestor->name() : "null"));
    EXPECT_EQ(c.object->IsChildOf(c.ancestor), c.expected);
  }
  engine::Log::SetConsole(false);
  chain[5]->SetParent(bottom());  // under its own subtree: refused
  EXPECT_EQ(chain[5]->parent(), chain[4]);
  EXPECT_EQ(bottom()->depth(), 299);
}

TEST_F(DeepChain, TagSearchTakesTheFirstInSceneOrder) {
  GameObject* later = GameObject::Create("later");
  GameObject* persistent = GameObject::Create("persistent");
  DontDestroyOnLoad(persistent);
  // Tags are set in the reverse of scene order, so an answer that followed the order of tagging
  // would be wrong at every step below.
  for (GameObject* o : {persistent, later, bottom(), chain[200]}) o->SetTag("Content");
  EXPECT_EQ(Scene::FindWithTag("Content"), chain[200]);  // depth-first: the chain's root is first
  chain[200]->SetTag("Dock");
  EXPECT_EQ(Scene::FindWithTag("Content"), bottom());
  // The bottom lies below chain[250] and becomes inactive with it, so the search moves on to the
  // next root.
  chain[250]->SetActive(false);
  EXPECT_EQ(Scene::FindWithTag("Content"), later);
  Destroy(later);
  Scene::RunDestroyPoint();
  EXPECT_EQ(Scene::FindWithTag("Content"), persistent);
  // Many objects of one tag: the same answer.
  for (int i = 0; i < 20; ++i) chain[10 + i]->SetTag("Row");
  // The tagged objects are chain[10] to chain[29], each the parent of the next, so depth-first
  // order meets chain[10] first.
  EXPECT_EQ(Scene::FindWithTag("Row"), chain[10]);
  EXPECT_EQ(Scene::FindGameObjectsWithTag("Row").size(), 20u);
  EXPECT_EQ(Scene::FindWithTag("Missing"), nullptr);
}

}  // namespace
