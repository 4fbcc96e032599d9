/*
 * Walks the scene's two root lists to answer queries, switches screens and runs the start, update
 * and late-update steps. All of it works on the single state behind State(), where the root lists
 * own the trees and the functions here hand around raw pointers. Building an object or a screen
 * raises a shared suspension count, and the awakes held back run when the outermost build ends.
 * Changes to the tree raise a shape counter, which tells the update phases when their cached
 * component lists are stale.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Tween.h"
#include "engine/scene/SceneInternal.h"
#include "engine/core/StaticState.h"


namespace engine {

using detail::SceneAccess;
using detail::State;

namespace {
// Holds back awakes and enables until the outermost build returns, so every component of a built
// tree exists before any of them wakes.
struct BuildScope {
  BuildScope() { ++State().activationSuspended; }
  ~BuildScope() {
    // Builds nest: an Instantiate inside a screen builder takes the count from 1 to 2 and back to
    // 1, waking nothing; the builder's own scope then reaches 0 and wakes everything together.
    if (--State().activationSuspended == 0) SceneAccess::RunDeferredActivation();
  }
};

// A snapshot, so that callers can run code that changes the list while they walk it. Ownership
// stays with the list.
std::vector<GameObject*> Raw(const ChildList& list) {
  std::vector<GameObject*> out;
  out.reserve(list.size());
  for (auto& o : list) out.push_back(o.get());
  return out;
}

// The object's place in the order the scene is searched in (screen roots, then persistent
// ones, each depth-first); false when it hangs in no root list (being freed).
bool HierarchyOrder(const GameObject* o, std::vector<int>& path) {
  path.clear();
  const GameObject* top = o;
  // Indices are gathered from the object upwards and reversed at the end: child 2 of child 1 of
  // screen root 0 pushes 2, 1, 0 and gives {0, 1, 2}. Compared as vectors, a parent's path is a
  // prefix of its child's and sorts first, as in a pre-order walk.
  for (; top->parent(); top = top->parent()) {
    const int index = top->siblingIndex();
    if (index < 0) return false;
    path.push_back(index);
  }
  auto& s = State();
  int at = -1;
  for (std::size_t i = 0; i < s.screenRoots.size() && at < 0; ++i)
    if (s.screenRoots[i].get() == top) at = static_cast<int>(i);
  // Persistent roots are numbered after the screen roots: with three of those, the first
  // persistent root gets 3.
  for (std::size_t i = 0; i < s.persistentRoots.size() && at < 0; ++i)
    if (s.persistentRoots[i].get() == top) at = static_cast<int>(s.screenRoots.size() + i);
  if (at < 0) return false;
  path.push_back(at);
  std::reverse(path.begin(), path.end());
  return true;
}

void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!o->activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (o->tag() == tag) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) CollectTagged(o->child(i), tag, out, firstOnly);
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent, bool keepWorld) {
  if (!t) return nullptr;
  BuildScope scope;
  // With keepWorld the tree is built as a root, so its pose is a world pose that SetParent can
  // then preserve. The move happens inside the scope, so awakes already see the final parent.
  GameObject* root = t(keepWorld ? nullptr : parent);
  if (root && keepWorld && parent) root->SetParent(parent, true);
  return root;
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsPersistent()) return;
  object->SetParent(nullptr, true);
  std::unique_ptr<GameObject> owned = SceneAccess::Detach(object);
  if (!owned) return;
  SceneAccess::PersistentRoot(object) = true;
  State().persistentRoots.push_back(std::move(owned));
  // The root now comes at another place in the visiting order, so the cached phase lists must be
  // collected again.
  SceneAccess::ShapeChanged();
}

void Scene::VisitRoots(const std::function<bool(GameObject*)>& visit) {
  for (GameObject* r : Raw(State().screenRoots))
    if (!visit(r)) return;
  for (GameObject* r : Raw(State().persistentRoots))
    if (!visit(r)) return;
}

GameObject* Scene::FindWithTag(std::string_view tag) {
  // Tags mark a few objects each: find them through the index and take the first in hierarchy
  // order, rather than walking a scene of thousands of blocks for every block that asks.
  const std::vector<GameObject*>& tagged = GameObject::Tagged(tag);
  if (tagged.empty()) return nullptr;
  // With few candidates, comparing their paths is cheaper than a walk; with more, the walk below
  // stops at the first active match.
  if (tagged.size() <= 8) {
    GameObject* first = nullptr;
    std::vector<int> firstPath, path;
    for (GameObject* o : tagged) {
      if (!o->activeInHierarchy() || !HierarchyOrder(o, path)) continue;
      if (!first || path < firstPath) {
        first = o;
        firstPath.swap(path);
      }
    }
    return first;
  }
  std::vector<GameObject*> out;
  VisitRoots([&](GameObject* r) {
    CollectTagged(r, tag, out, true);
    return out.empty();
  });
  return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  VisitRoots([&](GameObject* r) {
    CollectTagged(r, tag, out, false);
    return true;
  });
  return out;
}

GameObject* Scene::Find(std::string_view path) {
  // A leading slash is optional: "/a/b" finds the same as "a/b".
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  GameObject* found = nullptr;
  if (slash == std::string_view::npos) {
    VisitRoots([&](GameObject* r) {
      found = r->name() == path ? r : r->FindDeep(path);
      return found == nullptr;
    });
  } else {
    std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
    VisitRoots([&](GameObject* r) {
      // "a/" leaves an empty rest and gives the root itself. If this root lacks the child path,
      // the search goes on to the next root of the same name.
      if (r->name() == first) found = rest.empty() ? r : r->Find(rest);
      return found == nullptr;
    });
  }
  return found;
}

std::vector<GameObject*> Scene::screenRoots() { return Raw(State().screenRoots); }
std::vector<GameObject*> Scene::persistentRoots() { return Raw(State().persistentRoots); }

std::uint64_t Scene::ShapeRevision() { return State().shape; }

std::size_t Scene::ObjectCount() {
  std::size_t n = 0;
  std::function<void(GameObject*)> count = [&](GameObject* o) {
    ++n;
    for (int i = 0; i < o->childCount(); ++i) count(o->child(i));
  };
  VisitRoots([&](GameObject* r) {
    count(r);
    return true;
  });
  return n;
}

void Scene::RegisterScreen(std::string name, std::function<void()> build) { State().screens[std::move(name)] = std::move(build); }

void Scene::LoadScreen(std::string name) {
  if (!State().screens.count(name)) {
    Log::Error("LoadScreen: no screen named '" + name + "'");
    return;
  }
  // A second request before the switch replaces the first.
  State().pendingScreen = std::move(name);
}

void Scene::SetAfterEachScreen(std::function<void(const std::string& name)> build) { State().afterEachScreen = std::move(build); }

const std::string& Scene::currentScreen() { return State().currentScreen; }
bool Scene::HasPendingScreen() { return State().pendingScreen.has_value(); }

void Scene::RunScreenSwitch() {
  auto& s = State();
  if (!s.pendingScreen) return;
  std::string name = std::move(*s.pendingScreen);
  // Cleared before any hook or builder runs, so a LoadScreen made by one of them stays pending for
  // the next switch.
  s.pendingScreen.reset();
  detail::TearDown(Raw(s.screenRoots));
  // Set between teardown and build: destroy hooks still read the old name, the builder reads the
  // new one.
  s.currentScreen = name;
  auto it = s.screens.find(name);
  if (it == s.screens.end()) return;
  std::function<void()> build = it->second;  // the builder may register screens
  std::function<void(const std::string&)> after = s.afterEachScreen;  // it may set another
  BuildScope scope;
  build();
  if (after) after(name);
}

void Scene::SendApplicationFocus(bool focused) {
  std::vector<Component*> comps;
  VisitRoots([&](GameObject* r) {
    SceneAccess::CollectTree(r, comps, true, true);
    return true;
  });
  // Checked again at each call, since an earlier focus hook may have disabled a later component.
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) SceneAccess::CallFocus(c, focused);
}

void Scene::RunStartPoint() {
  auto& s = State();
  std::vector<Ref<Component>> queue;
  // Taking the whole queue first means that starts queued by a Start hook wait for the next start
  // point.
  queue.swap(s.startQueue);
  for (auto& r : queue) {
    Component* c = r.Get();
    if (!c) continue;
    // Cleared before the checks below, so a component skipped here can be queued again.
    SceneAccess::StartQueued(c) = false;
    if (SceneAccess::Started(c)) continue;
    // Disabled meanwhile: it is queued again by its next enable.
    if (!SceneAccess::Delivered(c)) continue;
    // Set before the call, so the component already counts as started while its own Start runs.
    SceneAccess::StartedRef(c) = true;
    SceneAccess::CallStart(c);
  }
}

namespace {
template <class Call, class Skips>
void RunPhase(Call call, detail::SceneState::PhaseBuffer& buffer, Skips skips) {
  auto& s = State();
  // The update phases do not nest; a nested call (a test stepping from a hook) gets its own buffer.
  std::vector<Component*> local;
  const bool outer = s.phaseDepth == 0;
  std::vector<Component*>& comps = outer ? buffer.components : local;
  // The scene's shape begins at 1 and a buffer's at 0, so the first run collects. Later runs reuse
  // the list until either counter moves.
  if (!outer || buffer.shape != s.shape || buffer.skips != s.skips) {
    comps.clear();
    Scene::VisitRoots([&](GameObject* r) {
      SceneAccess::CollectTree(r, comps, true, true);
      return true;
    });
    std::erase_if(comps, skips);
    // Recorded before the hooks run. If 500 default hooks report themselves during this pass,
    // skips goes from 0 to 500, and the next pass collects a list without them.
    if (outer) buffer.shape = s.shape, buffer.skips = s.skips;
  }
  ++s.phaseDepth;
  // Index, not iterator: nothing is freed before the destroy point, and the list stays as it is
  // during the walk (a nested phase collects its own).
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (Component* c = comps[i]; SceneAccess::Delivered(c) && SceneAccess::Started(c)) call(c);
  // Reached even when a hook throws, because SceneAccess::Call catches the exception.
  --s.phaseDepth;
}
}  // namespace

void Scene::RunUpdate() { RunPhase(SceneAccess::CallUpdate, State().updateBuffer, SceneAccess::SkipsUpdate); }
// Counts the collected list, including components that the walk passes over because they are not
// started or enabled yet.
std::size_t Scene::UpdatePhaseSize() { return State().updateBuffer.components.size(); }
std::size_t Scene::LateUpdatePhaseSize() { return State().lateUpdateBuffer.components.size(); }
void Scene::RunLateUpdate() { RunPhase(SceneAccess::CallLateUpdate, State().lateUpdateBuffer, SceneAccess::SkipsLateUpdate); }

void Scene::Reset() {
  auto& s = State();
  std::vector<GameObject*> all = Raw(s.screenRoots);
  for (GameObject* p : Raw(s.persistentRoots)) all.push_back(p);
  s.destroyRequests.clear();
  detail::TearDown(all);
  // Hooks may have created objects during the teardown; they go without further hooks.
  s.screenRoots.clear();
  s.persistentRoots.clear();
  s.updateBuffer.components.clear();
  s.lateUpdateBuffer.components.clear();
  // The emptied buffers still carry their old shape; without a new count the next phase could take
  // an empty list for a current one.
  SceneAccess::ShapeChanged();
  // Cleared a second time, for requests made by hooks during the teardown.
  s.destroyRequests.clear();
  s.startQueue.clear();
  s.deferredActivation.clear();
  s.screens.clear();
  s.afterEachScreen = nullptr;
  s.pendingScreen.reset();
  s.currentScreen.clear();
  Routines::Reset();
  Tweens::Reset();
  Time::Reset();
}

}  // namespace engine

namespace {
// Registers during static initialization, so Reset joins the Objects phase without an explicit
// call.
const engine::StaticState::Registrar kRegistered("scene", [] { engine::Scene::Reset(); }, engine::StaticState::Phase::Objects);
}  // namespace
