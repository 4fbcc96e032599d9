#pragma once
// Sprite names of the icons the catalogue puts on blocks.
namespace blockkinds::sprites {
inline constexpr const char* Start = "kind_control";
inline constexpr const char* Reverse = "action_turn";
inline constexpr const char* Gear = "modules";
inline constexpr const char* Gyro = "module_accelerometer";
}  // namespace blockkinds::sprites
