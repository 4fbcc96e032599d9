/*
 * Checks the order in which the scene calls component hooks, from Awake to OnDestroy, and when
 * objects come to life, change screens and go away. Recorder components write entries such as
 * "a:Awake" into the fixture's journal, and a test compares the whole journal or the part for one
 * hook. Tests often clear the journal after the setup, so what they compare is the effect of the
 * step that follows. Destruction and screen changes take effect at fixed points of a frame, so a
 * test has to run a frame or the destroy point before it looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public enginetest::SceneTest {
protected:
  Journal log;
  // A parent with one child, each with a recorder, built as a template.
  Template Pair() {
    // The template captures the fixture to reach its journal, so it must not outlive the test.
    return [this](GameObject* parent) {
      GameObject* a = GameObject::Create("a", parent);
      a->AddComponent<Recorder>(&log);
      GameObject* b = GameObject::Create("b", a);
      b->AddComponent<Recorder>(&log);
      return a;
    };
  }
  // Journal entries with `hook`, in order.
  Journal Only(const std::string& hook) const {
    Journal out;
    // Compares the end of each entry. "LateUpdate" also ends in "Update", so callers that want
    // Update alone pass ":Update": this keeps "u:Update" and drops "l:LateUpdate".
    for (auto& e : log)
      if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
    return out;
  }
};

TEST_F(Lifecycle, InstantiateAwakesWholeTreeBeforeAnyEnableAndStartsLater) {
  Instantiate(Pair());
  EXPECT_EQ(log, (Journal{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
  log.clear();
  Frame();
  // Hooks run phase by phase over the whole tree, not object by object: both Starts come before
  // the first Update, and both Updates before the first LateUpdate.
  EXPECT_EQ(log, (Journal{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, AwakeRunsOnFirstActivationOnly) {
  GameObject* a = Instantiate([this](GameObject*) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>(&log);
    // Deactivated while the template is still building, before Instantiate wakes anything, so no
    // hook has run when the object is returned.
    o->SetActive(false);
    return o;
  });
  EXPECT_TRUE(log.empty());
  a->SetActive(true);
  a->SetActive(false);
  a->SetActive(true);
  // The second activation enables again but does not repeat Awake.
  EXPECT_EQ(log, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyAfterEnable) {
  GameObject* a = GameObject::Create("a");
  // The template adds to an object that already exists. Inside Instantiate, waking is held back
  // until the template returns, which leaves time to disable the component first; added directly,
  // it would be enabled at once.
  Recorder* r = Instantiate([&](GameObject*) {
    auto* rec = a->AddComponent<Recorder>(&log);
    rec->SetEnabled(false);
    return a;
  })->GetComponent<Recorder>();
  EXPECT_EQ(log, (Journal{"a:Awake"}));
  // Frames pass without a Start, since Start needs the component enabled and not merely awake.
  Frame(2);
  EXPECT_EQ(log, (Journal{"a:Awake"}));
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(log, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsAtPointBAndUpdatesNextFrame) {
  struct Spawner : Component {
    Journal* log;
    bool done = false;
    explicit Spawner(Journal* l) : log(l) {}
    void Update() override {
      // The spawner goes on being updated, so without this guard the second frame would create
      // another object and add its entries to the journal.
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>(log);
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>(&log);
  Frame();
  // The new component wakes at once and starts within the same frame, but gets neither Update nor
  // LateUpdate until the next.
  EXPECT_EQ(log, (Journal{"late:Awake", "late:OnEnable", "late:Start"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (Journal{"late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredDisablesBeforeDestroysAndHandlesTurnNull) {
  GameObject* a = Instantiate(Pair());
  Frame();
  log.clear();
  // The handles are taken while the objects live. The raw pointers must not be used after the
  // destroy point, whereas the handles can still be tested.
  Ref<GameObject> ra = a->ref();
  Ref<Recorder> rb = a->child(0)->GetComponent<Recorder>()->ref<Recorder>();
  Destroy(a);
  EXPECT_TRUE(a->IsDestroying());
  // Marking reaches the whole subtree at the time of the call, not when the objects are removed.
  EXPECT_TRUE(a->child(0)->IsDestroying());
  EXPECT_EQ(Scene::Find("a"), a);  // still present until the destroy point
  ASSERT_TRUE(ra);
  Scene::RunDestroyPoint();
  // The whole subtree is disabled before the first OnDestroy, so in that hook an object finds the
  // others already disabled.
  EXPECT_EQ(log, (Journal{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(Scene::Find("a"), nullptr);
}

TEST_F(Lifecycle, DestroyTwiceRunsHooksOnceAndNeverAwokenSkipsOnDestroy) {
  GameObject* a = Instantiate(Pair());
  a->child(0)->SetActive(false);
  // Created under an inactive parent, so its recorder never wakes, and a component that has not
  // had Awake gets no OnDestroy. b did wake before it was deactivated, so it does get the call.
  GameObject* sleeper = GameObject::Create("c", a->child(0));
  sleeper->AddComponent<Recorder>(&log);
  log.clear();
  Destroy(a);
  Destroy(a);
  Frame();
  EXPECT_EQ(Only("OnDestroy"), (Journal{"a:OnDestroy", "b:OnDestroy"}));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForFrameTime) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  Ref<GameObject> r = a->ref();
  Frame();
  // The delay counts from the frame time at the call, not from when the object was created.
  double requested = Time::FrameTime();
  Destroy(a, 0.25);
  while (r) Frame();
  // The loop stops at the first frame that finds the object gone, so equality here rules out both
  // an early and a late removal.
  EXPECT_DOUBLE_EQ(Time::FrameTime(), requested + 0.25);
}

TEST_F(Lifecycle, DestroyHookCanRescueAChild) {
  struct Releaser : Component {
    GameObject* keep = nullptr;
    void OnDestroy() override {
      // Runs inside the destroy point, when the children are already disabled but not yet
      // destroyed. Moving the child to the root takes it out of the subtree that is going away.
      if (keep) keep->SetParent(nullptr);
    }
  };
  GameObject* loop = GameObject::Create("loop");
  GameObject* member = GameObject::Create("member", loop);
  member->AddComponent<Recorder>(&log);
  loop->AddComponent<Releaser>()->keep = member;
  Ref<GameObject> rm = member->ref();
  Frame();
  log.clear();
  Destroy(loop);
  Scene::RunDestroyPoint();
  ASSERT_TRUE(rm);
  EXPECT_EQ(rm->parent(), nullptr);
  EXPECT_TRUE(rm->activeInHierarchy());
  // The child was disabled with its parent and is enabled again by the move; no OnDestroy reaches
  // it.
  EXPECT_EQ(log, (Journal{"member:OnDisable", "member:OnEnable"}));
  log.clear();
  Frame();
  // Start ran in the frame before the rescue and is not repeated.
  EXPECT_EQ(log, (Journal{"member:Update", "member:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
  GameObject* a = GameObject::Create("a");
  auto* r = a->AddComponent<Recorder>(&log);
  Ref<Recorder> ref = r->ref<Recorder>();
  Destroy(r);
  EXPECT_EQ(a->GetComponent<Recorder>(), r);  // found until the destroy point
  EXPECT_TRUE(r->IsDestroying());
  Scene::RunDestroyPoint();
  EXPECT_FALSE(ref);
  // Only the component goes; its object stays and can still be asked.
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, TransformCannotBeDestroyedAlone) {
  // The capture has to exist before the call whose message it is to hold.
  LogCapture capture;
  GameObject* a = GameObject::Create("a");
  Destroy(&a->transform());
  EXPECT_TRUE(capture.Contains("Destroy: the Transform of 'a' goes only with its object"));
}

TEST_F(Lifecycle, ScreenTeardownDisablesAllBeforeDestroyingAndKeepsPersistentRoots) {
  Scene::RegisterScreen("one", [this] { Instantiate(Pair()); });
  Scene::RegisterScreen("two", [this] {
    GameObject::Create("fresh")->AddComponent<Recorder>(&log);
  });
  GameObject* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>(&log);
  DontDestroyOnLoad(keep);
  Scene::LoadScreen("one");
  // The first screen is built at the end of this frame, so its objects have not been updated yet.
  Frame();
  EXPECT_EQ(Scene::currentScreen(), "one");
  // Lets the new objects have their Start, so that the journal of the switch shows plain updates.
  Frame();
  log.clear();
  Scene::LoadScreen("two");
  Frame();
  // The switch happens at the end of the frame: the old screen still updates in it.
  EXPECT_EQ(log, (Journal{"a:Update", "b:Update", "keep:Update", "a:LateUpdate", "b:LateUpdate", "keep:LateUpdate",
                          "a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy", "fresh:Awake", "fresh:OnEnable"}));
  EXPECT_NE(Scene::Find("keep"), nullptr);
  EXPECT_TRUE(keep->IsPersistent());
}

TEST_F(Lifecycle, TheAfterEachScreenBuildJoinsEveryScreenAndWakesWithIt) {
  Journal names;
  Scene::RegisterScreen("one", [this] { GameObject::Create("screen")->AddComponent<Recorder>(&log); });
  Scene::RegisterScreen("two", [] {});
  Scene::SetAfterEachScreen([&](const std::string& name) {
    names.push_back(name);
    // Built in the screen's build: nothing of it has woken yet, and the screen's objects are there.
    if (name == "one") {
      // Holds for the first screen alone: by the time the second is built, the journal has the
      // entries of the first.
      EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(Scene::Find("screen") != nullptr, name == "one");
    GameObject::Create("layer")->AddComponent<Recorder>(&log);
  });
  Scene::LoadScreen("one");
  Frame();
  // Both objects wake as one group, with every Awake before the first OnEnable, as if the screen
  // itself had built the layer.
  EXPECT_EQ(log, (Journal{"screen:Awake", "layer:Awake", "screen:OnEnable", "layer:OnEnable"}));
  Scene::LoadScreen("two");
  Frame();
  EXPECT_EQ(names, (Journal{"one", "two"}));
  ASSERT_EQ(Scene::screenRoots().size(), 1u) << "the old screen's layer went with it";
  EXPECT_EQ(Scene::screenRoots()[0]->name(), "layer");
  // Reset forgets it with the screens.
  Scene::Reset();
  Scene::RegisterScreen("one", [] {});
  Scene::LoadScreen("one");
  Frame();
  // The screen named "one" is built again, but the callback no longer runs, so the list still has
  // its two names.
  EXPECT_EQ(names.size(), 2u);
}

TEST_F(Lifecycle, UnknownScreenLogsAndChangesNothing) {
  LogCapture capture;
  Scene::LoadScreen("nowhere");
  EXPECT_TRUE(capture.Contains("LoadScreen: no screen named 'nowhere'"));
  // The failed request leaves nothing pending, so the next frame will not try to switch.
  EXPECT_FALSE(Scene::HasPendingScreen());
}

TEST_F(Lifecycle, IdsAreUniqueAndHandlesNeverAliasAReusedSlot) {
  GameObject* a = GameObject::Create("a");
  std::uint64_t oldId = a->id();
  Ref<GameObject> old = a->ref();
  // Remembered before the object goes, so that the loop below can recognise the slot when it is
  // handed out again.
  std::uint32_t slot = a->handleSlot();
  Destroy(a);
  Frame();
  EXPECT_FALSE(old);
  // Creating objects reuses the freed slot sooner or later; the old handle must stay null.
  Object* reuser = nullptr;
  for (int i = 0; i < 8 && !reuser; ++i) {
    GameObject* b = GameObject::Create("b");
    if (b->handleSlot() == slot) reuser = b;
    // A Transform takes a slot of its own, so the freed one may go to it instead of to the new
    // GameObject.
    if (b->transform().handleSlot() == slot) reuser = &b->transform();
  }
  ASSERT_NE(reuser, nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  // Ids are not reused with the slot, so an id kept from the old object does not match the new
  // one.
  EXPECT_NE(reuser->id(), oldId);
  EXPECT_TRUE(ObjectRef(reuser));
}

TEST_F(Lifecycle, SetParentUnderInactiveParentDisablesAndBack) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  // The object's own active flag is untouched; it becomes inactive through its parent, and moving
  // it back to the root is enough to enable it again.
  a->SetParent(hidden);
  EXPECT_FALSE(a->activeInHierarchy());
  a->SetParent(nullptr);
  EXPECT_EQ(log, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
  LogCapture capture;
  // Two refusals are counted below: a move under the object itself, and one under its own child.
  hidden->SetParent(hidden);
  GameObject* inner = GameObject::Create("inner", hidden);
  hidden->SetParent(inner);
  EXPECT_EQ(capture.Count("SetParent: 'hidden' cannot move under its own subtree"), 2);
}

}  // namespace

namespace {

// Throws from the hook named at construction.
struct Faulty : Component {
  std::string hook;
  explicit Faulty(std::string h) : hook(std::move(h)) {}
  void Fail(const char* h) {
    // At most one hook throws per component, so the others run normally around the failure.
    if (hook == h) throw std::runtime_error("boom");
  }
  void Awake() override { Fail("Awake"); }
  void OnEnable() override { Fail("OnEnable"); }
  void Start() override { Fail("Start"); }
  void Update() override { Fail("Update"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
};

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheOthersStillRun) {
  for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(hook);
    // Each hook gets a fresh scene, so objects and journal entries of the round before cannot
    // affect the counts.
    Scene::Reset();
    log.clear();
    LogCapture capture;
    GameObject* bad = GameObject::Create("bad");
    bad->AddComponent<Faulty>(hook);
    GameObject* good = GameObject::Create("good");
    good->AddComponent<Recorder>(&log);
    Frame();
    Destroy(bad);
    Destroy(good);
    Frame();
    // At least one, not exactly one: Update and LateUpdate are called in both frames and may fail
    // in each.
    EXPECT_GE(capture.Count(std::string("Exception in ") + hook + " of 'bad': boom"), 1);
    EXPECT_EQ(Only("OnDestroy"), (Journal{"good:OnDestroy"}));
    // The good object is updated in the second frame too, since Destroy takes effect only after
    // that frame's updates.
    EXPECT_EQ(Only(":Update").size(), 2u);
  }
}

}  // namespace

namespace {

TEST_F(Lifecycle, DestroysRequestedByHooksJoinTheSamePoint) {
  struct Chain : Component {
    GameObject* next = nullptr;
    // Called while the destroy point is already running, so the request has to be picked up by
    // that same run.
    void OnDestroy() override { Destroy(next); }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&log);
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb = b->ref();
  Destroy(a);
  Scene::RunDestroyPoint();
  // A single run of the destroy point was enough for both objects, with no second one or further
  // frame.
  EXPECT_FALSE(rb);
  EXPECT_EQ(Only("OnDestroy"), (Journal{"b:OnDestroy"}));
}

TEST_F(Lifecycle, InstantiateKeepsLocalPlacementOrWorldPose) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  Template t = [](GameObject* p) {
    GameObject* o = GameObject::Create("copy", p);
    o->transform().SetLocalPosition({5, 0, 0});
    return o;
  };
  // By default the copy's position is local to its parent: 100 + 5 = 105.
  EXPECT_EQ(Instantiate(t, parent)->transform().position().x, 105);
  // With the flag the position the template set is kept in the world, so x stays 5 although the
  // parent stands at 100.
  GameObject* kept = Instantiate(t, parent, true);
  EXPECT_EQ(kept->parent(), parent);
  EXPECT_EQ(kept->transform().position().x, 5);
}

}  // namespace

namespace {

// Components that leave Update or LateUpdate as the empty default cost the phases nothing: they
// drop out of a phase after its first call, while every override keeps being called, in hierarchy
// order, whatever sits around it.
struct Plain : Component {};
struct Updating : Component {
  explicit Updating(Journal* j) : journal(j) {}
  Journal* journal;
  void Update() override { journal->push_back(gameObject()->name() + ":Update"); }
};
struct LateOnly : Component {
  explicit LateOnly(Journal* j) : journal(j) {}
  Journal* journal;
  void LateUpdate() override { journal->push_back(gameObject()->name() + ":LateUpdate"); }
};
// Overrides inherited from an intermediate base count as overrides.
struct DerivedUpdating : Updating {
  using Updating::Updating;
};

TEST_F(Lifecycle, ComponentsWithoutUpdateLeaveThePhasesAndOverridesStay) {
  GameObject* root = GameObject::Create("root");
  for (int i = 0; i < 50; ++i) GameObject::Create("plain" + std::to_string(i), root)->AddComponent<Plain>();
  GameObject::Create("u", root)->AddComponent<Updating>(&log);
  GameObject::Create("l", root)->AddComponent<LateOnly>(&log);
  GameObject::Create("d", root)->AddComponent<DerivedUpdating>(&log);
  // The first frame still calls every component once; after it those with the empty defaults have
  // dropped out.
  Frame();
  log.clear();
  Frame();
  // The two Update overrides run in hierarchy order although l sits between them, and l's
  // LateUpdate follows once all Updates are done.
  EXPECT_EQ(log, (Journal{"u:Update", "d:Update", "l:LateUpdate"}));
  EXPECT_EQ(Scene::UpdatePhaseSize(), 2u) << "only the two overrides";
  EXPECT_EQ(Scene::LateUpdatePhaseSize(), 1u);
  // A new component joins from the next frame; a plain one added beside it changes nothing.
  GameObject* late = GameObject::Create("v", root);
  late->AddComponent<Updating>(&log);
  late->AddComponent<Plain>();
  log.clear();
  Frame(2);
  // v was created last under root, so it comes after d in each frame, and both Update and
  // LateUpdate finish for one frame before the next begins.
  EXPECT_EQ(log, (Journal{"u:Update", "d:Update", "v:Update", "l:LateUpdate", "u:Update", "d:Update", "v:Update", "l:LateUpdate"}));
  EXPECT_EQ(Scene::UpdatePhaseSize(), 3u);
  // Disabled and re-enabled, an override is called again.
  late->GetComponent<Updating>()->SetEnabled(false);
  log.clear();
  Frame();
  EXPECT_EQ(Only(":Update"), (Journal{"u:Update", "d:Update"}));
  late->GetComponent<Updating>()->SetEnabled(true);
  log.clear();
  Frame();
  // Once enabled, v returns to its place in hierarchy order.
  EXPECT_EQ(Only(":Update"), (Journal{"u:Update", "d:Update", "v:Update"}));
}

}  // namespace
