// Load and save of a 500-block program: parsing, building the workspace, capturing and writing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BlockPrograms.h"

namespace {

// 50 stacks of "start", then nine motion and visual blocks with a reporter in a slot, in a row.
std::string Program() {
  return benchsupport::TenBlockStacks(500, [](int stack) { return engine::Vector2{static_cast<float>(stack * 300), 0}; }).Write();
}

void LoadProgram(benchmark::State& state) {
  const std::string text = Program();
  for (auto _ : state) {
    benchsupport::BareWorkspace workspace;
    workspace.Load(text);
    state.PauseTiming();
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadProgram)->Unit(benchmark::kMillisecond);

void SaveProgram(benchmark::State& state) {
  benchsupport::BareWorkspace workspace;
  workspace.Load(Program());
  for (auto _ : state) benchmark::DoNotOptimize(ScratchProgramFile::Capture(workspace.target()).Write());
  engine::StaticState::ResetAll();
}
BENCHMARK(SaveProgram)->Unit(benchmark::kMillisecond);

}  // namespace
