#pragma once
// MotorController::Rotation: the role of one motor in driving. It lives with the
// robot link, below every editor, because the motor setup and the drive commands of
// all editors use it; files store it by name ("Ignore", "Left", "Right").
#include <optional>
#include <string_view>

struct MotorController {
  enum class Rotation : int { Ignore = 0, Left = 1, Right = 2 };

  // "Ignore", "Left" or "Right"; a value outside the enumeration gives "Ignore".
  static std::string_view RotationName(Rotation rotation);
  // The rotation of a saved name (exact, case-sensitive as written); nullopt for any other text.
  static std::optional<Rotation> ParseRotation(std::string_view name);
};
