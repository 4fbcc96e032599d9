// Bytes per second from ReceiveData to dispatched events, as a multiple of what a fast Bluetooth
// link carries (about 100 kB a second), with every frame logged to a file (the debug level) and
// with the default level, which leaves frames out. One iteration is one app frame: the deliveries, the main-thread pass
// and the end-of-frame log flush.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"

namespace {

constexpr double kFastLinkBytesPerSecond = 100'000.0;

// A delivery of `frames` sensor reports (0x84, 7 bytes each) and action responses (0xC0, 4 bytes).
std::vector<std::uint8_t> Burst(int frames) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < frames; ++i) {
    if (i % 2) out.insert(out.end(), {0xC0, 0x02, static_cast<std::uint8_t>(i), 0x01});
    else out.insert(out.end(), {0x84, 0x05, 0x10, 0x27, 0x00, 0x00, 0x00});
  }
  return out;
}

// The log file of the run, in a fresh temporary folder that goes when the benchmark ends.
class TempLogFile {
public:
  TempLogFile() {
    folder_ = std::filesystem::temp_directory_path() / ("robokit-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine::Log::OpenFile((folder_ / "robokit.log").string());
  }
  ~TempLogFile() {
    engine::Log::OpenFile("");
    std::filesystem::remove_all(folder_);
  }

private:
  std::filesystem::path folder_;
};

void ReceiveToDispatch(benchmark::State& state) {
  const bool quiet = state.range(1) != 0;
  engine::Log::SetConsole(false);
  engine::Log::SetMinimumLevel(quiet ? engine::LogLevel::Info : engine::LogLevel::Debug);
  TempLogFile file;
  const auto burst = Burst(static_cast<int>(state.range(0)));
  std::size_t events = 0;
  auto a = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t, std::uint8_t) { ++events; });
  auto p = ZukiInterface::ProximityEvent.Subscribe([&](std::uint32_t, int) { ++events; });
  for (auto _ : state) {
    // Deliveries of at most 20 bytes, as notifications arrive.
    for (std::size_t at = 0; at < burst.size(); at += 20)
      ZukiInterface::ReceiveData(burst.data() + at, static_cast<int>(std::min<std::size_t>(20, burst.size() - at)));
    MainThreadRunner::RunPass();
    engine::Log::Flush();  // what the frame loop's end-of-frame hook does
  }
  benchmark::DoNotOptimize(events);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * burst.size()));
  state.counters["x_100kB"] = benchmark::Counter(static_cast<double>(burst.size()) / kFastLinkBytesPerSecond,
                                                 benchmark::Counter::kIsIterationInvariantRate);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(ReceiveToDispatch)->ArgNames({"frames", "quiet"})->ArgsProduct({{10, 100, 1000}, {0, 1}});

}  // namespace
