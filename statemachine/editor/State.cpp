/*
 * Keeps the arrow lists of one graph node and answers questions about its tiles by searching its
 * children. The lists hold references that may outlive their arrows, so readers go through Live,
 * which filters them. Destroying the state destroys its arrows' objects too.
 */
#include "statemachine/editor/State.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ModuleRequirement.h"
#include "statemachine/elements/Trigger.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"

std::vector<Transition*> State::Live(const std::vector<engine::Ref<Transition>>& list) {
  std::vector<Transition*> out;
  for (const auto& r : list)
    if (Transition* t = r.Get()) out.push_back(t);
  return out;
}

std::vector<Transition*> State::ins() const { return Live(ins_); }
std::vector<Transition*> State::outs() const { return Live(outs_); }

void State::AddInTransition(Transition* t) { ins_.emplace_back(t); }
void State::AddOutTransition(Transition* t) { outs_.emplace_back(t); }

// Clears both lists, since an arrow may start and end at the same state, and sweeps out references
// whose arrow is already gone.
void State::RemoveTransition(Transition* t) {
  auto gone = [t](const engine::Ref<Transition>& r) { return !r.Get() || r.Get() == t; };
  ins_.erase(std::remove_if(ins_.begin(), ins_.end(), gone), ins_.end());
  outs_.erase(std::remove_if(outs_.begin(), outs_.end(), gone), outs_.end());
}

StatePlugin* State::GetInPlugin() const {
  auto plugins = gameObject()->GetComponentsInChildren<StatePlugin>(true);
  return plugins.empty() ? nullptr : plugins.front();
}

StatePlugin* State::GetOutPlugin() const {
  auto plugins = gameObject()->GetComponentsInChildren<StatePlugin>(true);
  return plugins.empty() ? nullptr : plugins.back();
}

// One shared bit is enough: a requirement of 4 matches a mask of 6 (4 & 6 = 4) but not a mask of
// 3. Arrow tiles are asked separately through outs, before the state's own children.
bool State::ContainsRequirement(std::uint64_t mask) const {
  if (mask == 0) return false;
  for (const Transition* arrow : outs())
    for (const ::Trigger* tile : arrow->Triggers())
      if (const auto* r = tile->GetComponent<ModuleRequirement>(); r && (r->requirement() & mask)) return true;
  for (const ModuleRequirement* r : gameObject()->GetComponentsInChildren<ModuleRequirement>(true))
    if (r->requirement() & mask) return true;
  return false;
}

void State::OnDestroy() {
  // Loops over the copy ins returns, so an arrow that calls RemoveTransition as it goes cannot
  // upset the iteration.
  for (Transition* t : ins()) engine::Destroy(t->gameObject());
  for (Transition* t : outs()) engine::Destroy(t->gameObject());
}
