#pragma once
// Command-line set-up of a simulated robot, shared by the app and the robot's own program:
//   --sim-generation 1|2|3   --sim-modules motor:0,motor:1,led:0,...   --sim-name NAME
//   --sim-version TEXT       --sim-battery CAPACITY   --sim-power battery|charging|external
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

}  // namespace sim
