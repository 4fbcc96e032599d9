// Frames per second of stepping a 255-state program with 5 actions per state. Every frame the
// robot answers the current state's 5 actions, so every frame enters the next state (sending
// its 6 commands) and every answer reaches all 1275 live actions, as on the main thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "link/ZukiInterface.h"
#include "statemachine/runtime/StateMachine.h"

namespace {

namespace SM = StateMachine;

void StepProgram(benchmark::State& bench) {
  engine::Log::SetConsole(false);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // no "Sending command" lines
  SM::StateMachine machine;
  std::vector<std::vector<int>> ids(256);
  for (int id = 1; id <= 255; ++id) {
    auto state = std::make_unique<SM::State>(std::make_unique<SM::Transition>(id % 255 + 1, SM::Transition::Operator::And));
    for (int a = 0; a < 5; ++a) {
      auto action = std::make_unique<SM::Action>(SM::act::Sound{1, false});
      ids[static_cast<std::size_t>(id)].push_back(action->id());
      state->AddAction(std::move(action));
    }
    machine.AddState(id, std::move(state));
  }
  machine.Start(1);
  for (auto _ : bench) {
    engine::Time::BeginFrame(1.0 / 60.0);
    for (int id : ids[static_cast<std::size_t>(machine.current())])
      ZukiInterface::ActionResponseEvent.Raise(static_cast<std::uint8_t>(id), 1);
    machine.Update();
  }
  bench.counters["frames/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
  machine.Stop();
  machine.Clear();
}
BENCHMARK(StepProgram);

}  // namespace
