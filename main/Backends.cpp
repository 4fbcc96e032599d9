#include "main/Backends.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "sim/SimOptions.h"
#include "sim/SimRobot.h"

namespace {

// "tcp:HOST:PORT" (HOST numeric; an IPv6 address may be written in brackets).
std::unique_ptr<engine::PluginBackend> MakeTcp(const std::string& spec) {
  const std::string rest = spec.substr(4);
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos) return nullptr;
  engine::TcpPluginBackend::Settings settings;
  settings.host = rest.substr(0, colon);
  if (settings.host.size() > 2 && settings.host.front() == '[' && settings.host.back() == ']')
    settings.host = settings.host.substr(1, settings.host.size() - 2);
  bool ok = false;
  settings.port = static_cast<int>(engine::ParseInt(rest.substr(colon + 1), 0, &ok));
  if (!ok || settings.port <= 0 || settings.port > 65535 || settings.host.empty()) return nullptr;
  return std::make_unique<engine::TcpPluginBackend>(settings);
}

}  // namespace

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
  if (robot.starts_with("tcp:")) {
    if (auto backend = MakeTcp(robot)) {
      engine::Log::Info("Robot: over TCP at " + robot.substr(4));
      return backend;
    }
  }
  engine::Log::Error("Robot set-up: --robot takes sim or tcp:HOST:PORT, not \"" + robot + "\"");
  return nullptr;
}
