#pragma once
// The component menu's sixty entries in their order (kind and module index), and whether one
// shows for a robot's modules.
#include <cstdint>
#include <string_view>
#include <vector>

#include "link/ZukiInterface.h"

struct MenuEntry {
  std::string_view kind;  // a control kind text
  int index;              // module index
  bool operator==(const MenuEntry&) const = default;
};

struct MenuEntries {
  // LED 0-7, matrix 0-7, motor 0-5, servo 0-5, tilt, joystick, sound 0-9, motion 0-3, light 0-3,
  // sound level 0-3, distance 0-3, button 0-3.
  static const std::vector<MenuEntry>& All();
  // The entry shows while the robot has its module; the joystick needs two of the first four
  // motors, tilt that and a gyroscope or accelerometer on the device; sounds always show.
  static bool Visible(const MenuEntry& entry, const ZukiInterface::Bytes& config, bool deviceTilts);
};
