/*
 * Turns command-line arguments into the set-up of a simulated robot, and translates battery modes
 * to and from their names. ApplyOptions walks the arguments once, writes each recognised value
 * into the caller's SimConfig and keeps the remaining arguments for the caller. Module lists go
 * through ParseModules and power sources through PowerMode. Checks that compare two options wait
 * until the walk is over. The first problem found ends the work with its text.
 */
#include "sim/SimOptions.h"

#include <arpa/inet.h>

#include "engine/core/Numeric.h"
#include "sim/SimProtocol.h"

namespace sim {

namespace {
// inet_pton returns 1 only for a literal address and does no name lookup, so "localhost" fails
// both calls while "::1" passes the second.
bool IsNumericAddress(const std::string& text) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}
}  // namespace

// On an error `args` is still as the caller gave it, but `config` may already hold the options
// read before the bad one, and for a number even the rejected value. Treat an error as the end of
// the set-up and don't run a robot from that `config`.
std::optional<std::string> ApplyOptions(std::vector<std::string>& args, SimConfig& config) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& key = args[i];
    // This list and the chain below must change together: the chain's last `else` takes whatever
    // is known here but has no branch of its own, which today is just --sim-battery.
    const bool known = key == "--sim-generation" || key == "--sim-modules" || key == "--sim-name" ||
                       key == "--sim-version" || key == "--sim-battery" || key == "--sim-power" ||
                       key == "--sim-ap-host" || key == "--sim-ap-port" || key == "--sim-outdated-modules" ||
                       key == "--sim-failing-modules" || key == "--sim-version-after-update";
    if (!known) {
      rest.push_back(key);
      continue;
    }
    if (i + 1 >= args.size()) return key + " needs a value";
    // Steps over the value so that the loop doesn't read it as an option. The next argument is
    // taken whatever it looks like: "--sim-name --sim-version" sets the name to "--sim-version".
    const std::string value = args[++i];
    bool ok = true;
    if (key == "--sim-generation") {
      config.generation = static_cast<int>(engine::ParseInt(value, 0, &ok));
      if (!ok || config.generation < 1 || config.generation > 3) return "--sim-generation must be 1, 2 or 3";
    } else if (key == "--sim-modules") {
      auto mask = ParseModules(value);
      if (!mask) return "--sim-modules: unknown module in \"" + value + "\"";
      config.modules = *mask;
    } else if (key == "--sim-outdated-modules") {
      auto mask = ParseModules(value);
      if (!mask) return "--sim-outdated-modules: unknown module in \"" + value + "\"";
      config.outdatedModules = *mask;
    } else if (key == "--sim-failing-modules") {
      auto mask = ParseModules(value);
      if (!mask) return "--sim-failing-modules: unknown module in \"" + value + "\"";
      config.failingModules = *mask;
    } else if (key == "--sim-version-after-update") {
      if (value.empty()) return "--sim-version-after-update needs a version";
      config.versionAfterUpdate = value;
    } else if (key == "--sim-name") {
      if (value.empty() || value.size() > 16) return "--sim-name must have 1 to 16 characters";
      config.name = value;
    } else if (key == "--sim-version") {
      config.version = value;
    } else if (key == "--sim-power") {
      auto mode = PowerMode(value);
      if (!mode) return "--sim-power must be battery, charging or external";
      config.batteryMode = *mode;
    } else if (key == "--sim-ap-host") {
      // Only a numeric address: the endpoint listens there and nothing else may be opened.
      if (!IsNumericAddress(value)) return "--sim-ap-host must be a numeric IPv4 or IPv6 address";
      config.updateHost = value;
    } else if (key == "--sim-ap-port") {
      // The fallback of -1 lies outside the accepted range, whereas 0 is a valid port here and
      // asks for a free one.
      config.updatePort = static_cast<int>(engine::ParseInt(value, -1, &ok));
      if (!ok || config.updatePort < 0 || config.updatePort > 65535) return "--sim-ap-port must be 0 to 65535";
    } else {
      config.batteryCapacity = static_cast<int>(engine::ParseInt(value, 0, &ok));
      if (!ok || config.batteryCapacity < 0 || config.batteryCapacity > 100) return "--sim-battery must be 0 to 100";
    }
  }
  // Only a module that is plugged in can be behind.
  if (config.outdatedModules & ~config.modules)
    return "--sim-outdated-modules names a module that is not plugged in (see --sim-modules)";
  // Both checks stand after the loop because --sim-modules may follow the options that depend on
  // it. With motor:0 plugged in (mask 1) and servo:0 failing (bit 4, mask 16), 16 & ~1 is 16, so
  // the set-up is refused.
  if (config.failingModules & ~config.modules)
    return "--sim-failing-modules names a module that is not plugged in (see --sim-modules)";
  args = std::move(rest);
  return std::nullopt;
}

// The defaults in this text are typed in, not read from SimConfig, so a changed default or a new
// option has to be entered here as well.
std::string OptionsHelp() {
  return "  --sim-generation 1|2|3       main block generation (default 3)\n"
         "  --sim-modules LIST           modules, e.g. motor:0,motor:1,led:0,matrix:0,button:0\n"
         "                               (motor servo led matrix ir camera button light meteo distance\n"
         "                                motion linetracker accelerometer display sound)\n"
         "  --sim-outdated-modules LIST  plugged-in modules whose firmware is behind, as --sim-modules (default none)\n"
         "  --sim-failing-modules LIST   plugged-in modules whose firmware update fails (default none)\n"
         "  --sim-name NAME              robot name, advertised as ZW_NAME (default SimRobot)\n"
         "  --sim-version TEXT           reported firmware version (default by generation)\n"
         "  --sim-version-after-update TEXT\n"
         "                               reported after an install (default the generation's newest; another\n"
         "                               text, such as 2.6.0, makes the update fail)\n"
         "  --sim-battery PERCENT        battery capacity (default 80)\n"
         "  --sim-power SOURCE           battery, charging or external (default battery)\n"
         "  --sim-ap-host ADDRESS        the update endpoint's address on the robot's access point (default 127.0.0.1)\n"
         "  --sim-ap-port PORT           its port (default 8032; 0: a free one)\n";
}

std::optional<int> PowerMode(const std::string& name) {
  if (name == "battery") return 1;
  if (name == "charging") return 2;
  if (name == "external") return 3;
  return std::nullopt;
}

// Modes 1 to 3 survive a round trip through PowerMode; another number such as 7 becomes "battery"
// and would read back as 1.
std::string PowerName(int mode) { return mode == 2 ? "charging" : mode == 3 ? "external" : "battery"; }

}  // namespace sim
