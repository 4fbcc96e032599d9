/*
 * Lists the component menu's entries from a table of kinds and counts, and decides for each
 * whether the robot's configuration bytes let it show.
 */
#include "live/MenuEntries.h"

#include <array>

#include "link/Module.h"
#include "link/ZukiConfiguration.h"
#include "live/ControlKinds.h"

const std::vector<MenuEntry>& MenuEntries::All() {
  static const std::vector<MenuEntry> entries = [] {
    struct Group {
      std::string_view kind;
      int count;
    };
    constexpr std::array<Group, 12> order = {{{"led", 8}, {"screen", 8}, {"motor", 6}, {"servo", 6}, {"gyro", 1},
                                             {"joystick", 1}, {"playSound", 10}, {"motion", 4}, {"light", 4},
                                             {"sound", 4}, {"proximity", 4}, {"button", 4}}};
    std::vector<MenuEntry> out;
    for (const Group& g : order)
      for (int i = 0; i < g.count; ++i) out.push_back({g.kind, i});
    return out;
  }();
  return entries;
}

bool MenuEntries::Visible(const MenuEntry& entry, const ZukiInterface::Bytes& config, bool deviceTilts) {
  const bool drives = ZukiConfiguration::GetMotorCount(config) > 1;
  // The joystick and tilt are decided by the motor count before the lookup, so they never reach
  // the module mask.
  if (entry.kind == "joystick") return drives;
  if (entry.kind == "gyro") return drives && deviceTilts;
  const ControlKind* kind = ControlKinds::Find(entry.kind);
  if (!kind) return false;
  std::uint64_t mask = 0;
  // Byte i lands in bits 8i to 8i+7, so the bytes 0x03, 0x01 give the mask 0x0103. Bytes past the
  // eighth are ignored, since shifting a 64-bit value by 64 or more is undefined.
  for (std::size_t i = 0; i < config.size() && i < 8; ++i) mask |= static_cast<std::uint64_t>(config[i]) << (8 * i);
  return Module::ModuleAvailable(kind->module, entry.index, mask);
}
