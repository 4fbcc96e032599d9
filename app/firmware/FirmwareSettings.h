#pragma once
// FirmwareSettings: where and how the app reaches a main block's update endpoint, and the sink of
// the update's analytics events. One value for the process; main and tests set it before a
// dialog opens (tests point it at the simulated robot on loopback). The access point's address
// and port are deployment settings: ROBOKIT_ROBOT_AP_HOST (a numeric IPv4 or IPv6 address) and
// ROBOKIT_ROBOT_AP_PORT override the defaults when the process starts.
#include <functional>
#include <string>

namespace firmware {

struct AccessPointSettings {
  std::string host = "192.168.4.1";  // the robot's fixed address on its own access point (numeric)
  int port = 8032;
  double connectTimeoutSeconds = 5;  // real time without a byte accepted before an attempt is dropped
  double stallTimeoutSeconds = 10;   // real time without progress (or answer) before it is dropped
  double retrySeconds = 0.1;         // between attempts
  double ssidPollSeconds = 1;        // how often the phone's network is read while it is not the robot's
};

// The three update events; each is called only when set (the analytics recorder wires them).
struct FirmwareAnalytics {
  std::function<void()> updateBegin;
  std::function<void()> updateCompleted;
  std::function<void()> updateFailed;
};

struct FirmwareSettings {
  AccessPointSettings accessPoint;
  FirmwareAnalytics analytics;
  // App clock: the longest the update dialog waits for the robot (for its next download report,
  // or for its version after it took the image or the install command) before it shows its
  // failure screen.
  double resultTimeoutSeconds = 300;

  // The process's settings (reset to defaults between tests).
  static FirmwareSettings& Current();
};

// True for the network names of a robot's own access point.
bool IsRobotNetwork(const std::string& ssid);

// The access point's settings with the environment's values (an unusable value is logged and the
// default kept).
AccessPointSettings AccessPointFromEnvironment();
// The URL of the update endpoint at `host` and `port` (an IPv6 host in brackets).
std::string EndpointUrl(const std::string& host, int port);

}  // namespace firmware
