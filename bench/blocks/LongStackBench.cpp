// One long stack of blocks (a start block, then drive, set led, wait and turn in turn, every tenth
// with a reporter in its slot), 100 to 6,400 blocks: read from its file into a workspace, and the
// block editor screen opened on it (its first two frames included). Both grow linearly with the
// stack's length.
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
BENCHMARK(LoadFile)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity();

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
BENCHMARK(OpenEditor)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);

}  // namespace
