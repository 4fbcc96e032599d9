/*
 * Checks an editor element's needs against the reported module mask and signs the element on and
 * off with the keeper above it.
 */
#include "link/ModuleRequirement.h"

#include "engine/scene/GameObject.h"
#include "link/Module.h"

std::uint64_t ModuleRequirement::requirement() const { return req != 0 ? req : Module::BitmaskForType(type, index); }

bool ModuleRequirement::Meet() const {
  // A mask of 0, as type None gives, is met by any robot.
  std::uint64_t mask = requirement();
  return (Module::Config() & mask) == mask;
}

void ModuleRequirement::Awake() { JoinKeeper(); }

void ModuleRequirement::Start() {
  // Skipped when Awake already found a keeper, which would otherwise be joined twice.
  if (!keeper_.Get()) JoinKeeper();
}

void ModuleRequirement::JoinKeeper() {
  keeper_ = engine::Ref<IModuleRequirements>(gameObject()->GetComponentInParent<IModuleRequirements>(true));
  if (IModuleRequirements* keeper = keeper_.Get()) keeper->Join(*this);
}

void ModuleRequirement::OnDestroy() {
  if (IModuleRequirements* keeper = keeper_.Get()) keeper->Leave(*this);
}

bool ModuleRequirementDrive::Meet() const { return Module::NumberAvailableModulesForType(ModuleType::Motor) > 1; }

bool ModuleRequirementLinetracker::Meet() const {
  return ModuleRequirement::Meet() && Module::NumberAvailableModulesForType(ModuleType::Motor) > 1;
}
