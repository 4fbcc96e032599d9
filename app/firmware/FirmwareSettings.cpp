#include "app/firmware/FirmwareSettings.h"

#include "engine/core/StaticState.h"

namespace firmware {

namespace {
FirmwareSettings current;
engine::StaticState::Registrar registered("app.firmware.settings", [] { current = {}; });
}  // namespace

FirmwareSettings& FirmwareSettings::Current() { return current; }

bool IsRobotNetwork(const std::string& ssid) { return ssid == "ZUKI-OTA" || ssid == "Zuki WiFi"; }

}  // namespace firmware
