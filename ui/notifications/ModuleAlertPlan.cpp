/*
 * Finds the modules whose bit is set in the current mask but not in the old one, walking the kinds
 * in a fixed order that also decides the order of the banners.
 */
#include "ui/notifications/ModuleAlertPlan.h"

#include "link/Module.h"

const std::vector<ModuleType>& ModuleAlertPlan::Order() {
  static const std::vector<ModuleType> order = {
      ModuleType::Motor,  ModuleType::Servo, ModuleType::LedMatrix, ModuleType::LedRgb,
      ModuleType::Meteo,  ModuleType::Motion, ModuleType::Ultrasonic, ModuleType::Ir,
      ModuleType::Button, ModuleType::Camera, ModuleType::Accelerometer, ModuleType::Linetracker};
  return order;
}

std::vector<ModuleAlert> ModuleAlertPlan::NewModules(std::uint64_t old, std::uint64_t current) {
  std::vector<ModuleAlert> out;
  // Counts the whole current mask, not just the new bits: plugging in a second motor beside an
  // existing one yields one alert, with driveAndTurn set.
  bool twoMotors = Module::NumberAvailableModulesForType(ModuleType::Motor, current) == 2;
  for (ModuleType type : Order()) {
    for (int i = 0; i < Module::NumberForType(type); ++i) {
      std::uint64_t bit = Module::BitmaskForType(type, i);
      if ((current & bit) && !(old & bit)) out.push_back({type, i, type == ModuleType::Motor && twoMotors});
    }
  }
  return out;
}
