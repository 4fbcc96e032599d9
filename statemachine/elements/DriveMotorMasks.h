#pragma once
// DriveMotorMasks: which motors drive and which of them sit on the right side, built anew for
// every drive, turn and line-tracker command from the screen's motor setup and the modules the
// robot reports. Bit i stands for motor i.
#include <cstdint>
#include <functional>

#include "link/MotorSetup.h"

struct DriveMotorMasks {
  int motors = 0;  // every present motor wired Left or Right
  int right = 0;   // the present motors wired Right

  // The masks of `setup` over the module mask `config` (absent motors add nothing).
  static DriveMotorMasks From(const MotorSetup& setup, std::uint64_t config);
  // The masks of the screen's motor setup over the robot's cached modules.
  static DriveMotorMasks Current();

  // The editor points this at its motor-setup window's setup; while it gives none (no window on
  // the screen) the default wiring Left, Right, Left, Right, Left, Right is used.
  static void SetSetupSource(std::function<const MotorSetup*()> source);
};
