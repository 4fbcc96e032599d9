/*
 * Mixes a two-axis input into two side speeds and writes them to the wired motors.
 */
#include "live/DriveMix.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "link/Module.h"
#include "live/RemoteService.h"

DriveMix DriveMix::Of(engine::Vector2 v, bool reverse) {
  // Reverse negates both sides: (0.5, 1) gives left 1, right -0.5 normally, but -1 and 0.5 here.
  if (reverse) return {std::clamp(-(v.y + v.x), -1.0f, 1.0f), std::clamp(v.y - v.x, -1.0f, 1.0f)};
  return {std::clamp(v.y + v.x, -1.0f, 1.0f), std::clamp(v.x - v.y, -1.0f, 1.0f)};
}

DriveMix DriveMix::Apply(engine::Vector2 input, const MotorSetup& setup, std::uint64_t config, RemoteService& cache) {
  const DriveMix mix = Of(input, setup.reverse);
  for (int i = 0; i < MotorSetup::kSlots; ++i) {
    if (!Module::ModuleAvailable(ModuleType::Motor, i, config)) continue;
    const MotorSetup::Rotation rotation = setup.GetRotation(i);
    // Nothing is written for an ignored motor, while a zero input still writes 0 to the wired
    // ones, which a control being disabled relies on.
    if (rotation == MotorSetup::Rotation::Ignore) continue;
    const float side = rotation == MotorSetup::Rotation::Left ? mix.left : mix.right;
    cache.SetMotor(i, engine::RoundToInt<int>(100.0f * side));
  }
  return mix;
}
