/*
 * Gives each plugin a state id as it wakes and takes the id back as it is destroyed, by way of the
 * holder lists its screen's session keeps.
 */
#include "statemachine/editor/StatePlugin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"

bool StateIds::Held(int id) {
  auto& list = holders_[static_cast<std::size_t>(id)];
  // Dead handles go first, because the check below calls through each handle left without testing
  // it for null.
  std::erase_if(list, [](const engine::Ref<StatePlugin>& r) { return !r.Get(); });
  return std::any_of(list.begin(), list.end(), [](const engine::Ref<StatePlugin>& r) { return !r.Get()->gameObject()->IsDestroying(); });
}

int StateIds::Free() {
  for (int id = 1; id <= 255; ++id)
    if (!Held(id)) return id;
  return 0;
}

void StateIds::Take(int id, StatePlugin& plugin) { holders_[static_cast<std::size_t>(id)].push_back(plugin.ref<StatePlugin>()); }

void StateIds::Give(int id, const StatePlugin& plugin) {
  // Only this plugin's entry goes: if a new tile took id 3 over while the old one waited to be
  // destroyed, the new one still holds 3.
  std::erase_if(holders_[static_cast<std::size_t>(id)], [&plugin](const engine::Ref<StatePlugin>& r) { return !r.Get() || r.Get() == &plugin; });
}

void StatePlugin::Awake() {
  CodeSession* session = CodeSession::Of(this);
  session_ = session;
  service_.id = session ? session->stateIds().Free() : 1;
  if (service_.id == 0) {
    engine::Log::Warning("No free state id: a program holds at most 255 states");
    return;
  }
  if (session) session->stateIds().Take(service_.id, *this);
}

void StatePlugin::OnDestroy() {
  // Id 0 was never entered in the lists, so there is nothing to give back.
  if (service_.id == 0) return;
  if (CodeSession* session = session_.Get()) session->stateIds().Give(service_.id, *this);
}
