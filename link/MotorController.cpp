/*
 * Translates motor roles to and from their saved names through one table that serves both
 * directions.
 */
#include "link/MotorController.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<MotorController::Rotation, std::string_view>, 3> kNames = {{
    {MotorController::Rotation::Ignore, "Ignore"},
    {MotorController::Rotation::Left, "Left"},
    {MotorController::Rotation::Right, "Right"},
}};
}  // namespace

std::string_view MotorController::RotationName(Rotation rotation) {
  for (const auto& [value, name] : kNames)
    if (value == rotation) return name;
  // The first entry must stay Ignore, since it is the answer for values outside the table.
  return kNames[0].second;
}

std::optional<MotorController::Rotation> MotorController::ParseRotation(std::string_view name) {
  for (const auto& [value, name2] : kNames)
    if (name2 == name) return value;
  return std::nullopt;
}
