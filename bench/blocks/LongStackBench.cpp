// One long stack of blocks (a start block, then drive, set led, wait and turn in turn, every tenth
// with a reporter in its slot), 100 to 6,400 blocks: read from its file into a workspace, written
// from a workspace into its file's text, and the block editor screen opened on it (its first two
// frames included). Each grows linearly with the stack's length: x 2 per doubling from 1,600 to
// 6,400.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BlockPrograms.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/scene/Scene.h"

namespace {

int Length(const ScratchBlock* top) {
  int n = 0;
  for (; top; top = top->Next()) ++n;
  return n;
}

constexpr int kLengths[] = {100, 400, 1600, 3200, 6400};

void Lengths(benchmark::internal::Benchmark* b) {
  for (int n : kLengths) b->Arg(n);
}

void LoadFile(benchmark::State& state) {
  const std::string text = benchsupport::LongStack(static_cast<int>(state.range(0))).Write();
  int length = 0;
  for (auto _ : state) {
    benchsupport::BareWorkspace workspace;
    workspace.Load(text);
    state.PauseTiming();
    length = Length(workspace.content->GetComponentInChildren<ScratchBlock>());
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
  state.counters["stack"] = length;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadFile)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity();

// The workspace's blocks captured into a record and written as the file's text.
void SaveFile(benchmark::State& state) {
  benchsupport::BareWorkspace workspace;
  workspace.Load(benchsupport::LongStack(static_cast<int>(state.range(0))).Write());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = ScratchProgramFile::Capture(workspace.target()).Write();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
  engine::StaticState::ResetAll();
}
BENCHMARK(SaveFile)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity();

void OpenEditor(benchmark::State& state) {
  const ScratchProjectXml program = benchsupport::LongStack(static_cast<int>(state.range(0)));
  int length = 0;
  for (auto _ : state) {
    benchsupport::OpenBlockEditor(program);
    state.PauseTiming();
    for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>())
      if (b->startBlock) length = Length(b);
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
  state.counters["stack"] = length;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(OpenEditor)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);

}  // namespace
