#pragma once
// Internal to the link: the cached robot state behind ZukiInterface's properties.
// Written and read on the main thread only.
#include <array>
#include <cstdint>
#include <string>

struct ZukiCache {
  std::array<std::uint8_t, 16> config;
  std::string firmwareVersion = "3.1.9";
  bool zuki2 = true;
  bool zuki3 = true;
  std::uint8_t batteryCapacity = 0;
  std::uint8_t batteryMode = 3;
  int loudness = 0;
  std::uint8_t userSounds = 0;

  ZukiCache() { config.fill(0xFF); }
  static ZukiCache& Get();
};
