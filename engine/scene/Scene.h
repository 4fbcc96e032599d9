#pragma once
// Scene: the world. Screen roots (owned by the current screen), persistent roots (survive screen
// changes), the start and destroy points, screens by name, and the scene-wide queries.
//
// Query orders: screen roots in order, each depth-first pre-order, then persistent roots; inactive
// objects skipped unless asked. Objects waiting for their destroy point are still found (check
// IsDestroying() to skip them).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// A template is a builder: it creates an object tree under `parent` and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;

// Builds `t` under `parent` (null: a screen root). Awake and OnEnable run once the whole tree exists,
// before the call returns; Start waits for the next start point. With keepWorld the copy keeps the world
// pose the builder gave it as a root instead of its local placement.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr, bool keepWorld = false);

// Marks the object (and its subtree) or component for the destroy point of this frame, or of the first
// frame whose time >= now + delaySeconds. Destroying twice does nothing. A Transform cannot be destroyed
// on its own. Null does nothing.
void Destroy(GameObject* object, double delaySeconds = 0);
void Destroy(Component* component, double delaySeconds = 0);

// Makes the object a persistent root (detaching it from its parent, keeping its world pose).
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitRoots([&](GameObject* root) {
      found = root->GetComponentInChildren<T>(includeInactive);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitRoots([&](GameObject* root) {
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
      return true;
    });
    return out;
  }
  // First active object with the tag, in query order; null when none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // "name": the first object so named, depth-first over every root (inactive included);
  // "a/b": a root named "a", then its child path "b".
  static GameObject* Find(std::string_view path);

  static std::vector<GameObject*> screenRoots();
  static std::vector<GameObject*> persistentRoots();
  static std::size_t ObjectCount();
  // Counts every change of which components sit where and which objects are active (objects made,
  // moved, reordered, activated; components added or removed): equal values, the same structure.
  static std::uint64_t ShapeRevision();

  // Screens: built by code, by name. LoadScreen takes effect at the end of the frame: the teardown is one
  // destroy point (all disables, then all destroys) of every non-persistent object, then the builder
  // runs (awakes now, starts at the next start point). An unknown name logs and changes nothing.
  static void RegisterScreen(std::string name, std::function<void()> build);
  static void LoadScreen(std::string name);
  // Runs after every screen's builder, inside the same build, with the screen's name: what every
  // screen carries is laid over it, and its objects wake with the screen's (they find them). One at
  // a time (a new one replaces it; empty removes it); Reset forgets it.
  static void SetAfterEachScreen(std::function<void(const std::string& name)> build);
  static const std::string& currentScreen();
  static bool HasPendingScreen();

  // Calls OnApplicationFocus on every enabled component of an active object.
  static void SendApplicationFocus(bool focused);

  // Frame loop steps (FrameLoop.h calls them; tests may too).
  static void RunStartPoint();
  static void RunUpdate();
  static void RunLateUpdate();
  // How many components the last update and late-update phases went through: those whose hook is
  // the empty default are left out (tests, benchmarks).
  static std::size_t UpdatePhaseSize();
  static std::size_t LateUpdatePhaseSize();
  static void RunDestroyPoint();
  static void RunScreenSwitch();

  // Tears down every object (hooks run), ends routines and tweens, forgets screens and pending work,
  // and resets the frame clock. Tests call it between cases.
  static void Reset();

  // Calls visit(root) for screen roots then persistent roots while it returns true.
  static void VisitRoots(const std::function<bool(GameObject*)>& visit);
};

}  // namespace engine
