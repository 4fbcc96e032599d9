/*
 * Holds the process-wide update settings, created on the first Current() call from the defaults
 * plus two environment variables. Later calls return the same object by mutable reference, so a
 * change made through it is seen by every later reader.
 */
#include "app/firmware/FirmwareSettings.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/StaticState.h"

namespace firmware {

namespace {
FirmwareSettings FromEnvironment() {
  FirmwareSettings s;
  s.accessPoint = AccessPointFromEnvironment();
  return s;
}
std::optional<FirmwareSettings> current;  // read on first use
// After a reset the next Current() call reads the environment again.
engine::StaticState::Registrar registered("app.firmware.settings", [] { current.reset(); });

// inet_pton does no name lookup: "::1" passes as IPv6, "robot.local" fails both tries.
bool IsNumericAddress(const std::string& text) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}
}  // namespace

AccessPointSettings AccessPointFromEnvironment() {
  AccessPointSettings s;
  if (const char* host = std::getenv("ROBOKIT_ROBOT_AP_HOST"); host && *host) {
    // Only a numeric address, so the setting can name nothing but a host to send the image to.
    if (IsNumericAddress(host)) s.host = host;
    else engine::Log::Warning("ROBOKIT_ROBOT_AP_HOST is not a numeric address; the robot's access point stays at " + s.host);
  }
  if (const char* port = std::getenv("ROBOKIT_ROBOT_AP_PORT"); port && *port) {
    bool ok = false;
    const auto value = engine::ParseInt(port, -1, &ok);
    // Port 70000 or text that does not parse leaves 8032 in place.
    if (ok && value >= 1 && value <= 65535) s.port = static_cast<int>(value);
    else engine::Log::Warning("ROBOKIT_ROBOT_AP_PORT is not a port from 1 to 65535; it stays " + std::to_string(s.port));
  }
  return s;
}

std::string EndpointUrl(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

FirmwareSettings& FirmwareSettings::Current() {
  if (!current) current = FromEnvironment();
  return *current;
}

// The match is exact, including case.
bool IsRobotNetwork(const std::string& ssid) { return ssid == "ZUKI-OTA" || ssid == "Zuki WiFi"; }

}  // namespace firmware
