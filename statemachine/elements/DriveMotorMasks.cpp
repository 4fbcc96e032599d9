/*
 * Folds the motor wiring and the set of available modules into two bit masks, where the right mask
 * stays a subset of the motor mask.
 */
#include "statemachine/elements/DriveMotorMasks.h"

#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"

DriveMotorMasks DriveMotorMasks::From(const MotorSetup& setup, std::uint64_t config) {
  DriveMotorMasks masks;
  for (int i = 0; i < Module::NumberForType(ModuleType::Motor); ++i) {
    if (!Module::ModuleAvailable(ModuleType::Motor, i, config)) continue;
    switch (setup.GetRotation(i)) {
      case MotorController::Rotation::Right:
        // Falls through so that a right motor lands in both masks: motor 0 wired Left and motor 1
        // wired Right, both present, give motors = 3 and right = 2.
        masks.right |= 1 << i;
        [[fallthrough]];
      case MotorController::Rotation::Left:
        masks.motors |= 1 << i;
        break;
      case MotorController::Rotation::Ignore:
        break;
    }
  }
  return masks;
}

DriveMotorMasks DriveMotorMasks::Current() {
  static const MotorSetup defaults;
  // The window keeps the setup while it is closed, so an inactive window counts as well.
  MotorSetupWindow* window = engine::Scene::FindObjectOfType<MotorSetupWindow>(true);
  return From(window ? window->MotorSetup() : defaults, static_cast<std::uint64_t>(ZukiInterface::configInt()));
}
