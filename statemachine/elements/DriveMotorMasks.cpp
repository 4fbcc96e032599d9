#include "statemachine/elements/DriveMotorMasks.h"

#include "link/Module.h"
#include "link/ZukiInterface.h"

namespace {

std::function<const MotorSetup*()>& SetupSource() {
  static std::function<const MotorSetup*()> source;
  return source;
}

}  // namespace

DriveMotorMasks DriveMotorMasks::From(const MotorSetup& setup, std::uint64_t config) {
  DriveMotorMasks masks;
  for (int i = 0; i < Module::NumberForType(ModuleType::Motor); ++i) {
    if (!Module::ModuleAvailable(ModuleType::Motor, i, config)) continue;
    switch (setup.GetRotation(i)) {
      case MotorController::Rotation::Right:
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
  const MotorSetup* setup = SetupSource() ? SetupSource()() : nullptr;
  return From(setup ? *setup : defaults, static_cast<std::uint64_t>(ZukiInterface::configInt()));
}

void DriveMotorMasks::SetSetupSource(std::function<const MotorSetup*()> source) { SetupSource() = std::move(source); }
