// Cost of raising an event to 100 handlers, and of subscribing many.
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

// Subscribing N handlers, then dropping them in the order they came (a long block stack opened
// and closed): linear in N.
static void BM_EventSubscribeAndDrop(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    engine::Event<int> ev;
    std::vector<engine::Subscription> subs;
    subs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) subs.push_back(ev.Subscribe([](int) {}));
    ev.Raise(1);
    subs.clear();
    benchmark::DoNotOptimize(ev.SubscriberCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventSubscribeAndDrop)->RangeMultiplier(4)->Range(100, 25600)->Complexity();
