#pragma once
// Module: how many modules of each kind a robot can carry and which bit of the
// robot's 64-bit module mask stands for each (kind, index) pair.
//
// Bits 0-17 are the old three-byte layout (the first modules of each kind); the
// later modules were added above bit 17. Bit 15 and bits 60-63 belong to no module.
#include <cstdint>
#include <functional>

#include "link/ModuleType.h"

struct Module {
  // Slot count of a kind: 0 for None, Count and values outside the enumeration.
  static int NumberForType(ModuleType type);
  // True when `index` names one of the kind's slots. Indices read from files are
  // checked with this before they reach a mask or an array.
  static bool ValidIndex(ModuleType type, int index);

  // The single mask bit of module `index` of `type`; 0 for a kind without slots.
  // Any index is accepted: the bit number counts modulo 64, so no shift is undefined.
  static std::uint64_t BitmaskForType(ModuleType type, int index);

  // Availability against the robot's reported module mask (ZukiInterface::configInt; every
  // module counts as present until a robot reports).
  static bool ModuleAvailable(ModuleType type, int index);
  static void ForEachAvailable(ModuleType type, const std::function<void(int)>& action);
  static int NumberAvailableModulesForType(ModuleType type);
  static int NumberAvailableModules();
  // The reported mask as unsigned bits.
  static std::uint64_t Config();

  // Availability against a given module mask. A mask of 0 (a kind without slots)
  // counts as available.
  static bool ModuleAvailable(ModuleType type, int index, std::uint64_t config);
  // Calls `action` for each available index of the kind, ascending.
  static void ForEachAvailable(ModuleType type, std::uint64_t config, const std::function<void(int)>& action);
  static int NumberAvailableModulesForType(ModuleType type, std::uint64_t config);
  // Set bits among all 64 bits of the mask.
  static int NumberAvailableModules(std::uint64_t config);
};
