#pragma once
// DriveMotorMasks: which motors drive and which of them sit on the right side, built anew for
// every drive, turn and line-tracker command from the screen's motor setup and the modules the
// robot reports. Bit i stands for motor i.
#include <cstdint>

#include "link/MotorSetup.h"

struct DriveMotorMasks {
  int motors = 0;  // every present motor wired Left or Right
  int right = 0;   // the present motors wired Right

  // The masks of `setup` over the module mask `config` (absent motors add nothing).
  static DriveMotorMasks From(const MotorSetup& setup, std::uint64_t config);
  // The masks of the screen's motor setup (its motor-setup window; the default wiring Left,
  // Right, Left, Right, Left, Right on a screen without one) over the robot's cached modules.
  static DriveMotorMasks Current();
};
