#include "main/Backends.h"

#include <cstdlib>

#include "app/firmware/FirmwareSettings.h"
#include "engine/core/Log.h"
#include "engine/input/WindowInput.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "sim/SimOptions.h"
#include "sim/SimRobot.h"

std::unique_ptr<engine::PluginBackend> MakeRobotBackend(std::vector<std::string>& args) {
  sim::SimConfig config;
  if (auto error = sim::ApplyOptions(args, config)) {
    engine::Log::Error("Robot set-up: " + *error);
    return nullptr;
  }
  std::string robot = "sim";
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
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
    const int mode = robot->BatteryMode() % 3 + 1;
    robot->SetPowerSource(mode);
    engine::Log::Info("Simulated robot: power source " + sim::PowerName(mode));
  });
}
