// The simulated robot as its own program, serving the robot link on a loopback TCP port:
//   robokit_sim --port 32124 [--host 127.0.0.1] [--sim-... options]
// The app connects with --robot tcp:127.0.0.1:32124,name=SimRobot (the name it lists the robot under).
// While it runs, lines typed on its terminal change the world around the robot (see kCommandsHelp),
// and the signal SIGUSR1 moves its power source on: battery, charging, external power, battery.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "sim/SimOptions.h"
#include "sim/SimTcpServer.h"

namespace {
std::atomic<bool> quit{false};
std::atomic<int> powerSteps{0};
void OnSignal(int) { quit = true; }
void OnNextPower(int) { ++powerSteps; }

constexpr const char* kCommandsHelp =
    "commands: battery | charging | external (the power source), capacity PERCENT, join (the phone joins the\n"
    "          robot's access point), help\n";

void NextPowerSource(sim::SimRobot& robot) {
  const int mode = robot.BatteryMode() % 3 + 1;
  robot.SetPowerSource(mode);
  engine::Log::Info("Simulated robot: power source " + sim::PowerName(mode));
}

// One line typed on the terminal.
void Command(sim::SimRobot& robot, const std::string& line) {
  const std::string word = line.substr(0, line.find(' '));
  if (auto mode = sim::PowerMode(word)) {
    robot.SetPowerSource(*mode);
    engine::Log::Info("Simulated robot: power source " + word);
  } else if (word == "capacity") {
    bool ok = false;
    const auto percent = engine::ParseInt(line.size() > 9 ? line.substr(9) : "", -1, &ok);
    if (!ok || percent < 0 || percent > 100) {
      std::fprintf(stderr, "capacity takes a percentage from 0 to 100\n");
      return;
    }
    robot.SetBattery(static_cast<int>(percent), robot.BatteryMode());
    engine::Log::Info("Simulated robot: battery at " + std::to_string(percent) + " %");
  } else if (word == "join") {
    robot.JoinAccessPoint();
    engine::Log::Info("Simulated robot: the phone joins the access point \"" + robot.AccessPoint() + "\"");
  } else if (!word.empty()) {
    std::fprintf(stderr, "%s", kCommandsHelp);
  }
}

// Reads the terminal's lines while it is the program's own (a program started in the background
// leaves it alone); true while there may be more.
bool ReadCommands(sim::SimRobot& robot, std::string& pending) {
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp()) return true;
  pollfd in{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
  if (poll(&in, 1, 0) <= 0) return true;
  char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(n));
  for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
    Command(robot, pending.substr(0, end));
  if (pending.size() > 1024) pending.clear();  // no line is that long
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::SimConfig config;
  config.keptRecords = sim::SimConfig::kLongRunRecords;  // it runs for hours
  if (auto error = sim::ApplyOptions(args, config)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  std::string host = "127.0.0.1";
  int port = 32124;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--host" && i + 1 < args.size()) {
      host = args[++i];
    } else if (args[i] == "--port" && i + 1 < args.size()) {
      port = static_cast<int>(engine::ParseInt(args[++i], -1));
    } else {
      std::fprintf(stderr, "usage: robokit_sim [--host ADDRESS] [--port PORT]\n%s", sim::OptionsHelp().c_str());
      return args[i] == "--help" ? 0 : 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGUSR1, OnNextPower);
  sim::SimTcpServer server(config, host, port);
  if (!server.Listening()) return 1;
  const std::string address = (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                              std::to_string(server.Port());
  engine::Log::Info("Simulated robot " + config.name + " serving on " + address + "; run the app with --robot tcp:" +
                    address + ",name=" + config.name);
  std::fprintf(stderr, "%s", kCommandsHelp);
  std::string pending;
  bool terminal = true;
  int powerStepsDone = 0;
  while (!quit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (; powerStepsDone < powerSteps; ++powerStepsDone) NextPowerSource(server.Robot());
    if (terminal) terminal = ReadCommands(server.Robot(), pending);
  }
  server.Stop();
  return 0;
}
