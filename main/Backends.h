#pragma once
// The robot the app talks to, chosen on the command line:
//   --robot sim             the simulated robot in this process (default), set up by the --sim-* options
//   --robot tcp:HOST:PORT   a robot program on a loopback TCP port (e.g. robokit_sim --port PORT),
//                           listed as "TCP"; tcp:HOST:PORT,name=NAME lists it as NAME (1 to 16 characters)
// and the Wi-Fi datagram link beside it (addresses are numeric IPv4):
//   --wifi-listen HOST:PORT the app's datagram host (default 0.0.0.0:32123; port 0 picks a free one)
//   --wifi-robot HOST:PORT  a Wi-Fi robot listed on the connection page even before it announces itself
//   --sim-wifi HOST:PORT    where the simulated robot's Wi-Fi side listens (default 127.0.0.1:0, any
//                           free port); it announces itself to the app's host; --sim-wifi off: none
#include <memory>
#include <optional>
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
// A numeric IPv4 address and a port.
struct DatagramAddress {
  std::string host;
  int port = 0;
  // "A.B.C.D:PORT" with PORT 0 to 65535; nullopt for anything else.
  static std::optional<DatagramAddress> Parse(const std::string& text);
};

struct WiFiSettings {
  DatagramAddress listen{"0.0.0.0", 32123};
  std::optional<DatagramAddress> robot;                          // --wifi-robot
  std::optional<DatagramAddress> simulated = DatagramAddress{"127.0.0.1", 0};  // --sim-wifi; nullopt: off
};
// Takes the Wi-Fi options out of `args`; nullopt (with the reason logged) when one is wrong.
std::optional<WiFiSettings> TakeWiFiSettings(std::vector<std::string>& args);
