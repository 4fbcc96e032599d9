// Bytes per second from ReceiveData to dispatched events, against what the Bluetooth link can
// carry: one 20-byte notification per 7.5 ms connection interval, about 2,700 bytes a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"

namespace {

constexpr double kBluetoothBytesPerSecond = 20.0 / 0.0075;

// A delivery of `frames` sensor reports (0x84, 7 bytes each) and action responses (0xC0, 4 bytes).
std::vector<std::uint8_t> Burst(int frames) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < frames; ++i) {
    if (i % 2) out.insert(out.end(), {0xC0, 0x02, static_cast<std::uint8_t>(i), 0x01});
    else out.insert(out.end(), {0x84, 0x05, 0x10, 0x27, 0x00, 0x00, 0x00});
  }
  return out;
}

void ReceiveToDispatch(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // the per-frame log line is not what is measured
  const auto burst = Burst(static_cast<int>(state.range(0)));
  std::size_t events = 0;
  auto a = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t, std::uint8_t) { ++events; });
  auto p = ZukiInterface::ProximityEvent.Subscribe([&](std::uint32_t, int) { ++events; });
  for (auto _ : state) {
    // Deliveries of at most 20 bytes, as notifications arrive.
    for (std::size_t at = 0; at < burst.size(); at += 20)
      ZukiInterface::ReceiveData(burst.data() + at, static_cast<int>(std::min<std::size_t>(20, burst.size() - at)));
    MainThreadRunner::RunPass();
  }
  benchmark::DoNotOptimize(events);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * burst.size()));
  state.counters["x_bluetooth"] = benchmark::Counter(
      static_cast<double>(burst.size()) / kBluetoothBytesPerSecond, benchmark::Counter::kIsIterationInvariantRate);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(ReceiveToDispatch)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
