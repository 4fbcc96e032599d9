#include "statemachine/editor/StatePlugin.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/ProgramCompiler.h"

namespace {

// The plugins by the id they took, so that a free id is found without scanning the screen (a scan
// per new tile made loading a large program quadratic). An id is held by one plugin, or for the
// rest of a frame by two: one waiting for its destroy point, which no longer counts, and the one
// that took the id over. Handles of plugins gone without a destroy hook read as null.
std::array<std::vector<engine::Ref<StatePlugin>>, 256> holders;
const engine::StaticState::Registrar kReset("code.state_ids", [] {
  for (auto& list : holders) list.clear();
});

bool Held(int id) {
  auto& list = holders[static_cast<std::size_t>(id)];
  std::erase_if(list, [](const engine::Ref<StatePlugin>& r) { return !r.Get(); });
  return std::any_of(list.begin(), list.end(), [](const engine::Ref<StatePlugin>& r) { return !r.Get()->gameObject()->IsDestroying(); });
}

}  // namespace

int StateService::FindFreeId() {
  for (int id = 1; id <= 255; ++id)
    if (!Held(id)) return id;
  return 0;
}

void StatePlugin::Awake() {
  service_.id = StateService::FindFreeId();
  if (service_.id == 0) {
    engine::Log::Warning("No free state id: a program holds at most 255 states");
    return;
  }
  holders[static_cast<std::size_t>(service_.id)].push_back(ref<StatePlugin>());
}

void StatePlugin::OnDestroy() {
  if (service_.id == 0) return;
  std::erase_if(holders[static_cast<std::size_t>(service_.id)],
                [this](const engine::Ref<StatePlugin>& r) { return !r.Get() || r.Get() == this; });
}

void StatePlugin::RefreshService(StateMachine::StateMachine& machine) { ProgramCompiler::CompileState(*this, machine); }
