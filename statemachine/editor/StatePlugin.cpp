#include "statemachine/editor/StatePlugin.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/ProgramCompiler.h"

int StateService::FindFreeId() {
  std::set<int> taken;
  for (const StatePlugin* p : engine::Scene::FindObjectsOfType<StatePlugin>(true))
    if (!p->gameObject()->IsDestroying()) taken.insert(p->Id());
  for (int id = 1; id <= 255; ++id)
    if (!taken.count(id)) return id;
  return 0;
}

void StatePlugin::Awake() {
  service_.id = StateService::FindFreeId();
  if (service_.id == 0) engine::Log::Warning("No free state id: a program holds at most 255 states");
}

void StatePlugin::RefreshService(StateMachine::StateMachine& machine) { ProgramCompiler::CompileState(*this, machine); }
