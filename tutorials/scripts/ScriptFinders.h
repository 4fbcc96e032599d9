#pragma once
// What the tutorial scripts look for on the editor's screen, searched afresh each time: the first
// live tile of a kind (in the order the screen lists them), the state that holds a tile, the
// first arrow between two states.
#include <functional>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/DataHolder.h"

class SoundDataHolder;

namespace tutorials::find {

// The first live holder H whose tile passes `admit` (every one without it).
template <class H>
H* Tile(const std::function<bool(const H&)>& admit = {}) {
  for (H* h : engine::Scene::FindObjectsOfType<H>())
    if (!h->gameObject()->IsDestroying() && (!admit || admit(*h))) return h;
  return nullptr;
}

// The first live tile of the kind `key` ("standby"): for a kind known by its key alone.
inline DataHolder* Tile(std::string_view key) {
  return Tile<DataHolder>([key](const DataHolder& h) { return h.kind() == key; });
}

// The live state whose body holds `tile` directly; null while it is held, loose or going.
inline State* StateHolding(const engine::Component* tile) {
  engine::GameObject* parent = tile ? tile->gameObject()->parent() : nullptr;
  if (!parent || parent->IsDestroying()) return nullptr;
  auto* body = parent->GetComponent<ActionContainer>();
  if (!body || body->Dead()) return nullptr;
  return parent->GetComponent<State>();
}

// The state holding the first tile H (that passes `admit`).
template <class H>
State* StateOf(const std::function<bool(const H&)>& admit = {}) {
  return StateHolding(Tile<H>(admit));
}

inline State* StateOf(std::string_view key) { return StateHolding(Tile(key)); }

// The number of live tiles H.
template <class H>
int Count() {
  int n = 0;
  for (H* h : engine::Scene::FindObjectsOfType<H>()) n += !h->gameObject()->IsDestroying();
  return n;
}

// The first live arrow from `from` to `to`; null when either is missing.
inline Transition* Arrow(const State* from, const State* to) {
  if (!from || !to) return nullptr;
  for (Transition* t : engine::Scene::FindObjectsOfType<Transition>())
    if (!t->gameObject()->IsDestroying() && t->from() == from && t->to() == to) return t;
  return nullptr;
}

// The first live sound tile that plays sound `number`.
SoundDataHolder* Sound(int number);
// For a dock with one sound item: when no tile plays sound 1 and two or more sound tiles exist,
// the newest one plays sound 1 (the scripts' second sound).
void GiveSecondSound();

inline engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace tutorials::find
