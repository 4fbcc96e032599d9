#pragma once
// The robot the app talks to, chosen on the command line:
//   --robot sim             the simulated robot in this process (default), set up by the --sim-* options
//   --robot tcp:HOST:PORT   a robot program on a loopback TCP port (e.g. robokit_sim --port PORT),
//                           listed as "TCP"; tcp:HOST:PORT,name=NAME lists it as NAME (1 to 16 characters)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/plugin/PluginBackend.h"

// Takes the robot options out of `args` and makes the backend; null (with the reason logged)
// when an option is wrong.
std::unique_ptr<engine::PluginBackend> MakeRobotBackend(std::vector<std::string>& args);

// For the simulated robot in this process: the firmware update goes to its endpoint (unless
// ROBOKIT_ROBOT_AP_HOST names another address), and the key F9 moves its power source on
// (battery, charging, external power, battery again). Nothing for any other robot.
engine::Subscription InstallSimulatedRobotControls(engine::PluginBackend& backend);
