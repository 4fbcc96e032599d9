#include "link/ModuleRequirement.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"

std::uint64_t ModuleRequirement::requirement() const { return req != 0 ? req : Module::BitmaskForType(type, index); }

bool ModuleRequirement::Meet() const {
  std::uint64_t mask = requirement();
  return (Module::Config() & mask) == mask;
}

void ModuleRequirement::Awake() {
  keeper_ = engine::Ref<IModuleRequirements>(gameObject()->GetComponentInParent<IModuleRequirements>(true));
  if (IModuleRequirements* keeper = keeper_.Get()) keeper->Join(*this);
}

void ModuleRequirement::Start() {
  workspace = engine::Ref<IStartButtonWorkspace>(engine::Scene::FindObjectOfType<IStartButtonWorkspace>());
  if (IStartButtonWorkspace* w = workspace.Get()) w->RequirementsChanged();
}

void ModuleRequirement::OnDestroy() {
  if (IModuleRequirements* keeper = keeper_.Get()) keeper->Leave(*this);
  IStartButtonWorkspace* w = workspace.Get();
  if (!w) return;
  // On a screen change the workspace is torn down in the same pass: nothing left to refresh.
  auto* component = dynamic_cast<engine::Component*>(w);
  if (component && component->IsDestroying()) return;
  w->RequirementsChanged();
}

bool ModuleRequirementDrive::Meet() const { return Module::NumberAvailableModulesForType(ModuleType::Motor) > 1; }

bool ModuleRequirementLinetracker::Meet() const {
  return ModuleRequirement::Meet() && Module::NumberAvailableModulesForType(ModuleType::Motor) > 1;
}
