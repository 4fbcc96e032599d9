/*
 * Shows or hides its object from the robot's module mask, once at the start and again at each
 * configuration event.
 */
#include "statemachine/editor/TriggerIndexVisible.h"

#include "engine/scene/GameObject.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"

bool TriggerIndexVisible::Needed(ModuleType type, std::uint64_t config) {
  for (int i = 1; i < Module::NumberForType(type); ++i) {
    const std::uint64_t bits = Module::BitmaskForType(type, i);
    // A zero mask is skipped because (config & 0) == 0 would otherwise count as a module present.
    if (bits != 0 && (config & bits) == bits) return true;
  }
  return false;
}

void TriggerIndexVisible::Start() {
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const auto&) { ConfigurationChanged(); });
  ConfigurationChanged();
}

void TriggerIndexVisible::ConfigurationChanged() { gameObject()->SetActive(Needed(type, static_cast<std::uint64_t>(ZukiInterface::configInt()))); }
