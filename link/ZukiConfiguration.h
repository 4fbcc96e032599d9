#pragma once
// ZukiConfiguration: module counts over a configuration in the old three-byte layout.
#include <cstdint>
#include <vector>

class ZukiConfiguration {
public:
  using Bytes = std::vector<std::uint8_t>;

  // Set bits among bits startBit .. startBit + maxBits - 1 of byte `startByte`; 0 when maxBits <= 0
  // or the configuration has no such byte.
  static int GetCount(const Bytes& config, int startByte, int startBit, int maxBits);

  static int GetMotorCount(const Bytes& config) { return GetCount(config, 0, 0, 4); }
  static int GetServoCount(const Bytes& config) { return GetCount(config, 0, 4, 2); }
  static int GetLedCount(const Bytes& config) { return GetCount(config, 0, 6, 2); }
  static int GetMatrixCount(const Bytes& config) { return GetCount(config, 1, 0, 1); }
  static int GetIrCount(const Bytes& config) { return GetCount(config, 1, 1, 1); }
  static int GetCameraCount(const Bytes& config) { return GetCount(config, 1, 2, 1); }
  static int GetButtonCount(const Bytes& config) { return GetCount(config, 1, 3, 2); }
  static int GetLightCount(const Bytes& config) { return GetCount(config, 1, 5, 1); }
  static int GetTemperatureCount(const Bytes& config) { return GetCount(config, 1, 6, 1); }
  static int GetSoundCount(const Bytes& config) { return GetCount(config, 1, 7, 1); }
  static int GetPlaySound(const Bytes& config) { return GetCount(config, 1, 7, 1); }
  static int GetRecordSound(const Bytes& config) { return GetCount(config, 1, 7, 1); }
  static int GetProximityCount(const Bytes& config) { return GetCount(config, 2, 0, 1); }
  static int GetMotionCount(const Bytes& config) { return GetCount(config, 2, 1, 1); }
};
