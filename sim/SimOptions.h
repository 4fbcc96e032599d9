#pragma once
// Command-line set-up of a simulated robot, shared by the app and the robot's own program:
//   --sim-generation 1|2|3   --sim-modules motor:0,motor:1,led:0,...   --sim-name NAME
//   --sim-version TEXT       --sim-battery CAPACITY   --sim-power battery|charging|external
//   --sim-ap-host ADDRESS    --sim-ap-port PORT (the update endpoint on the robot's access point)
//   --sim-outdated-modules motor:0,... (plugged-in modules whose firmware is behind)
//   --sim-failing-modules motor:0,... (plugged-in modules whose update fails)
//   --sim-version-after-update TEXT (what an install reports; not the newest: the update fails)
#include <optional>
#include <string>
#include <vector>

#include "sim/SimConfig.h"

namespace sim {

// Reads the options it knows from `args` into `config` and removes them; returns an error text
// for a bad value, nullopt when all is well.
std::optional<std::string> ApplyOptions(std::vector<std::string>& args, SimConfig& config);
// The help lines of these options.
std::string OptionsHelp();

// The battery mode (1 on battery, 2 charging, 3 on external power) of a power source's name:
// "battery", "charging" or "external"; nullopt for any other text.
std::optional<int> PowerMode(const std::string& name);
// The name of a battery mode, as PowerMode reads it ("battery" for an unknown mode).
std::string PowerName(int mode);

}  // namespace sim
