#include "sim/SimOptions.h"

#include "engine/core/Numeric.h"
#include "sim/SimProtocol.h"

namespace sim {

std::optional<std::string> ApplyOptions(std::vector<std::string>& args, SimConfig& config) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& key = args[i];
    const bool known = key == "--sim-generation" || key == "--sim-modules" || key == "--sim-name" ||
                       key == "--sim-version" || key == "--sim-battery" || key == "--sim-power";
    if (!known) {
      rest.push_back(key);
      continue;
    }
    if (i + 1 >= args.size()) return key + " needs a value";
    const std::string value = args[++i];
    bool ok = true;
    if (key == "--sim-generation") {
      config.generation = static_cast<int>(engine::ParseInt(value, 0, &ok));
      if (!ok || config.generation < 1 || config.generation > 3) return "--sim-generation must be 1, 2 or 3";
    } else if (key == "--sim-modules") {
      auto mask = ParseModules(value);
      if (!mask) return "--sim-modules: unknown module in \"" + value + "\"";
      config.modules = *mask;
    } else if (key == "--sim-name") {
      if (value.empty() || value.size() > 16) return "--sim-name must have 1 to 16 characters";
      config.name = value;
    } else if (key == "--sim-version") {
      config.version = value;
    } else if (key == "--sim-power") {
      const int mode = value == "battery" ? 1 : value == "charging" ? 2 : value == "external" ? 3 : 0;
      if (mode == 0) return "--sim-power must be battery, charging or external";
      config.batteryMode = mode;
    } else {
      config.batteryCapacity = static_cast<int>(engine::ParseInt(value, 0, &ok));
      if (!ok || config.batteryCapacity < 0 || config.batteryCapacity > 100) return "--sim-battery must be 0 to 100";
    }
  }
  args = std::move(rest);
  return std::nullopt;
}

std::string OptionsHelp() {
  return "  --sim-generation 1|2|3       main block generation (default 3)\n"
         "  --sim-modules LIST           modules, e.g. motor:0,motor:1,led:0,matrix:0,button:0\n"
         "                               (motor servo led matrix ir camera button light meteo distance\n"
         "                                motion linetracker accelerometer display sound)\n"
         "  --sim-name NAME              robot name, advertised as ZW_NAME (default SimRobot)\n"
         "  --sim-version TEXT           reported firmware version (default by generation)\n"
         "  --sim-battery PERCENT        battery capacity (default 80)\n"
         "  --sim-power SOURCE           battery, charging or external (default battery)\n";
}

}  // namespace sim
