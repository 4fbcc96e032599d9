/*
 * Turns the robot and Wi-Fi options into a backend and link settings, removing what it recognises
 * from the argument list so that the caller can report the remainder. Errors are logged here and
 * returned as null or nullopt, on which main exits. The key handler for the simulated robot is
 * installed separately, once the backend exists.
 */
#include "main/Backends.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>

#include "app/firmware/FirmwareSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/input/WindowInput.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "sim/SimOptions.h"
#include "sim/SimRobot.h"

std::unique_ptr<engine::PluginBackend> MakeRobotBackend(std::vector<std::string>& args) {
  sim::SimConfig config;
  config.keptRecords = sim::SimConfig::kLongRunRecords;  // it runs for hours
  if (auto error = sim::ApplyOptions(args, config)) {
    engine::Log::Error("Robot set-up: " + *error);
    return nullptr;
  }
  std::string robot = "sim";
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // When --robot is repeated the last one wins. One at the very end without a value is put into
    // rest, where UnknownOption later reports the missing value.
    if (args[i] == "--robot" && i + 1 < args.size()) robot = args[++i];
    else rest.push_back(args[i]);
  }
  args = std::move(rest);
  if (robot == "sim") {
    engine::Log::Info("Robot: simulated " + config.name + ", generation " + std::to_string(config.generation));
    return std::make_unique<sim::SimRobot>(config, sim::SimRobot::Clock::RealTime);
  }
  if (auto settings = engine::TcpPluginBackend::FromOption(robot)) {
    engine::Log::Info("Robot: " + settings->name + " over TCP at " + settings->host + ":" + std::to_string(settings->port));
    return std::make_unique<engine::TcpPluginBackend>(*settings);
  }
  engine::Log::Error("Robot set-up: --robot takes sim or tcp:HOST:PORT[,name=NAME] (NAME 1 to 16 characters), not \"" +
                     robot + "\"");
  return nullptr;
}

engine::Subscription InstallSimulatedRobotControls(engine::PluginBackend& backend) {
  // The handler below captures this bare pointer, so the returned subscription must be dropped
  // before the backend is destroyed. In main it is declared after the backend and therefore goes
  // first.
  auto* robot = dynamic_cast<sim::SimRobot*>(&backend);
  if (!robot) return {};
  if (const char* host = std::getenv("ROBOKIT_ROBOT_AP_HOST"); !host || !*host) {
    auto& ap = firmware::FirmwareSettings::Current().accessPoint;
    ap.host = robot->config().updateHost;
    ap.port = robot->config().updatePort;
  }
  constexpr int kPowerKey = 9;
  return engine::WindowInput::FunctionKeyPressed().Subscribe([robot](int key) {
    if (key != kPowerKey) return;
    // Steps through 1, 2, 3 and round again: 1 % 3 + 1 is 2, and 3 % 3 + 1 is 1.
    const int mode = robot->BatteryMode() % 3 + 1;
    robot->SetPowerSource(mode);
    engine::Log::Info("Simulated robot: power source " + sim::PowerName(mode));
  });
}

std::optional<DatagramAddress> DatagramAddress::Parse(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  DatagramAddress out{text.substr(0, colon), 0};
  in_addr parsed{};
  // Only dotted IPv4 text passes, so "localhost:80" and ":80" are both refused; no name is looked
  // up.
  if (::inet_pton(AF_INET, out.host.c_str(), &parsed) != 1) return std::nullopt;
  bool ok = false;
  const auto port = engine::ParseInt(text.substr(colon + 1), -1, &ok);
  if (!ok || port < 0 || port > 65535) return std::nullopt;
  out.port = static_cast<int>(port);
  return out;
}

std::optional<WiFiSettings> TakeWiFiSettings(std::vector<std::string>& args) {
  WiFiSettings settings;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // key and value refer into args, which is why args is replaced only after the loop. An error
    // return therefore leaves the list unchanged.
    const std::string& key = args[i];
    if (key != "--wifi-listen" && key != "--wifi-robot" && key != "--sim-wifi") {
      rest.push_back(key);
      continue;
    }
    if (i + 1 >= args.size()) {
      engine::Log::Error("Wi-Fi set-up: " + key + " needs HOST:PORT");
      return std::nullopt;
    }
    // The next argument is taken as the value whatever it looks like: "--wifi-listen --headless"
    // fails as a bad address.
    const std::string& value = args[++i];
    if (key == "--sim-wifi" && value == "off") {
      // Options apply in order, so a later --sim-wifi HOST:PORT switches the simulated side on
      // again.
      settings.simulated.reset();
      continue;
    }
    auto address = DatagramAddress::Parse(value);
    // The robot's own address needs a port to reach; the listening sides may pick a free one.
    if (!address || (key == "--wifi-robot" && address->port == 0)) {
      engine::Log::Error("Wi-Fi set-up: " + key + " takes a numeric IPv4 address and a port, not \"" + value + "\"");
      return std::nullopt;
    }
    if (key == "--wifi-listen") settings.listen = *address;
    else if (key == "--wifi-robot") settings.robot = *address;
    else settings.simulated = *address;
  }
  args = std::move(rest);
  return settings;
}
