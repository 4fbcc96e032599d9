// Cost of raising an event to 100 handlers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Event.h"

static void BM_EventRaise100(benchmark::State& state) {
  engine::Event<int> ev;
  std::vector<engine::Subscription> subs;
  long long sum = 0;
  for (int i = 0; i < 100; ++i) subs.push_back(ev.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    ev.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventRaise100);
