#pragma once
// Which modules a configuration report newly brings, in the order their banners are shown.
#include <cstdint>
#include <vector>

#include "link/ModuleType.h"

struct ModuleAlert {
  ModuleType type = ModuleType::None;
  int index = 0;
  // Motor banners only: exactly two motors are available after the report, so drive and turn
  // join the motor action on the right.
  bool driveAndTurn = false;
};

struct ModuleAlertPlan {
  // The kinds in banner order.
  static const std::vector<ModuleType>& Order();
  // Every (kind, index) whose bit is set in `current` and not in `old`, kinds in banner order,
  // indices ascending.
  static std::vector<ModuleAlert> NewModules(std::uint64_t old, std::uint64_t current);
};
