// The simulated robot as its own program, serving the robot link on a loopback TCP port:
//   robokit_sim --port 32124 [--host 127.0.0.1] [--sim-... options]
// The app connects with --robot tcp:127.0.0.1:32124,name=SimRobot (the name it lists the robot under).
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
void OnSignal(int) { quit = true; }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::SimConfig config;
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
  sim::SimTcpServer server(config, host, port);
  if (!server.Listening()) return 1;
  const std::string address = (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                              std::to_string(server.Port());
  engine::Log::Info("Simulated robot " + config.name + " serving on " + address + "; run the app with --robot tcp:" +
                    address + ",name=" + config.name);
  while (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
