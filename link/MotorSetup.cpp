/*
 * Stores one role per motor slot; both accessors check the index first, so an outside index never
 * reaches the array.
 */
#include "link/MotorSetup.h"

#include "link/Module.h"

// Even slots start Left, odd slots Right.
MotorSetup::MotorSetup()
    : rotations{Rotation::Left, Rotation::Right, Rotation::Left, Rotation::Right, Rotation::Left, Rotation::Right} {}

MotorSetup::Rotation MotorSetup::GetRotation(int index) const {
  return Module::ValidIndex(ModuleType::Motor, index) ? rotations[static_cast<std::size_t>(index)] : Rotation::Ignore;
}

void MotorSetup::SetRotation(int index, Rotation rotation) {
  if (Module::ValidIndex(ModuleType::Motor, index)) rotations[static_cast<std::size_t>(index)] = rotation;
}
