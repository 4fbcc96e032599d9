#pragma once
// Delivering events: to one object (every enabled component with the handler, in component
// order) or to the nearest handler up the hierarchy.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
  // Calls f(handler) on every active, enabled component of `target` implementing I. Returns
  // whether any was called. A handler that throws is logged and the others still run.
  template <class I, class F>
  static bool Execute(GameObject* target, F&& f) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<I*> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
      Component* c = target->component(i);
      if (!c->isActiveAndEnabled()) continue;
      if (I* h = dynamic_cast<I*>(c)) handlers.push_back(h);
    }
    bool any = false;
    for (I* h : handlers) {
      // A handler earlier in the list may disable this one.
      auto* c = dynamic_cast<Component*>(h);
      if (!c || !c->isActiveAndEnabled()) continue;
      any = true;
      try {
        f(*h);
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in event handler: ") + e.what());
      }
    }
    return any;
  }

  // True when `target` has an active, enabled component implementing I.
  template <class I>
  static bool CanHandle(const GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    for (int i = 0; i < target->componentCount(); ++i) {
      Component* c = target->component(i);
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return true;
    }
    return false;
  }

  // The object itself or its nearest ancestor that can handle I; null when none.
  template <class I>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->parent())
      if (CanHandle<I>(o)) return o;
    return nullptr;
  }

  // Delivers to the nearest handler up the hierarchy; returns it (null when none).
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* root, F&& f) {
    GameObject* target = GetEventHandler<I>(root);
    if (target) Execute<I>(target, f);
    return target;
  }
};

}  // namespace engine
