// One command's round trip to a robot program over the loopback TCP link: RequestBattery leaves
// through the TCP backend, the simulated robot behind its TCP server answers, and the battery
// event is raised on the main thread. The robot answers at once (no simulated delays), so the
// figure is what the link itself adds: about 2.2 ms in a Release build while the backend's thread
// looked for incoming bytes in 2 ms slices, about 90 us since a queued frame wakes it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimTcpServer.h"

namespace {

// Runs the main thread's passes until `done` holds; false after 10 s.
bool Spin(const std::function<bool()>& done) {
  const double deadline = engine::RealTime::SinceStartup() + 10.0;
  while (!done()) {
    if (engine::RealTime::SinceStartup() > deadline) return false;
    MainThreadRunner::RunPass();
  }
  return true;
}

sim::SimConfig InstantRobot() {
  sim::SimConfig config;
  config.minimumDelay = 0;
  config.transmitDelay = 0;
  config.timeRequestAfterHandshake = -1;
  return config;
}

void BatteryRoundTrip(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // the per-frame log lines are not measured
  sim::SimTcpServer server(InstantRobot(), "127.0.0.1", 0);
  engine::TcpPluginBackend::Settings settings;
  settings.port = server.Port();
  engine::TcpPluginBackend backend(settings);
  ZukiPlugin::Install(&backend);
  bool ready = false;
  int answers = 0;
  auto r = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([&] { ready = true; });
  auto b = ZukiInterface::BatteryEvent.Subscribe([&](std::uint8_t, std::uint8_t) { ++answers; });
  ZukiPlugin::ConnectDevice(backend.Identifier());
  if (!Spin([&] { return ready; })) state.SkipWithError("no connection to the robot program");
  for (auto _ : state) {
    const int before = answers;
    ZukiInterface::RequestBattery();
    if (!Spin([&] { return answers > before; })) {
      state.SkipWithError("no battery report");
      break;
    }
  }
  ZukiPlugin::Reset();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BatteryRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
