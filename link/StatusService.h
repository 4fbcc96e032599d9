#pragma once
// StatusService: a record of robot status fields, one for the process. No report fills it and
// nothing reads it; kept for the factory tools that expect it.
#include <array>
#include <cstdint>

class StatusService {
public:
  static StatusService& Instance() {
    static StatusService instance;
    return instance;
  }
  void Clear() {}

  std::uint16_t zukiId = 0;
  std::uint8_t batteryCapacity = 0;
  std::uint16_t batteryVoltage = 0;
  std::uint8_t batteryStatus = 0;
  std::uint8_t chargerType = 0;
  std::uint8_t runStop = 0;
  std::uint8_t currentState = 0;
  std::uint8_t appType = 0;
  std::array<std::uint8_t, 3> zukiConfiguration{0xFF, 0xFF, 0xFF};
  std::uint8_t updateMode = 0;
  std::uint8_t wifiConnectionState = 0;
  std::uint8_t wifiNeeded = 0;
  std::uint8_t wifiConnectionCommand = 0;
  std::array<std::uint8_t, 20> wifiName1{};
  std::array<std::uint8_t, 20> wifiName2{};
  std::array<std::uint8_t, 20> wifiPassword1{};
  std::array<std::uint8_t, 20> wifiPassword2{};
  std::uint8_t wifiPasswordType = 0;
};
