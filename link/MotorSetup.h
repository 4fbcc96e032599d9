#pragma once
// MotorSetup: the drive wiring of a robot, one role per motor slot plus a flag that
// reverses the driving direction. A plain model owned by the screen (through its
// motor-setup window) or by a live control, so drive commands and saving work
// whether or not any window showing it is open.
#include <array>

#include "link/MotorController.h"

class MotorSetup {
public:
  static constexpr int kSlots = 6;  // Module::NumberForType(ModuleType::Motor)
  using Rotation = MotorController::Rotation;

  // Left, Right, Left, Right, Left, Right; not reversed.
  MotorSetup();

  // Slot 0-5; an index outside the slots reads Ignore (the motor drives nothing).
  Rotation GetRotation(int index) const;
  // Slot 0-5; an index outside the slots is ignored.
  void SetRotation(int index, Rotation rotation);

  bool operator==(const MotorSetup&) const = default;

  std::array<Rotation, kSlots> rotations;
  bool reverse = false;
};
