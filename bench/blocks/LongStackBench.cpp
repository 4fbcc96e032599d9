// One long stack of blocks (a start block, then drive, set led, wait and turn in turn, every tenth
// with a reporter in its slot), 100 to 6,400 blocks: read from its file into a workspace, written
// from a workspace into its file's text, and the block editor screen opened on it (its first two
// frames included). Each grows linearly with the stack's length: x 2 per doubling from 1,600 to
// 6,400 (goal: at most x 2.1).
//
// Each iteration also runs the same work at half the length, untimed, and "x_per_doubling" is this
// thread's CPU for the full length over that for the half, both measured in the same minutes: a
// loaded machine slows both alike, so the ratio holds where the times themselves wander.
#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>
#include <string>

#include "bench/support/BlockPrograms.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/scene/Scene.h"

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Length(const ScratchBlock* top) {
  int n = 0;
  for (; top; top = top->Next()) ++n;
  return n;
}

// The length of the stack whose top is a start block, 0 for none.
int StackLength() {
  for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>())
    if (b->startBlock) return Length(b);
  return 0;
}

constexpr int kLengths[] = {100, 400, 1600, 3200, 6400};

void Lengths(benchmark::internal::Benchmark* b) {
  for (int n : kLengths) b->Arg(n);
}

// This thread's CPU seconds for `work()`.
template <class Work>
double CpuOf(Work&& work) {
  const double start = ThreadCpuSeconds();
  work();
  return ThreadCpuSeconds() - start;
}

// Off the benchmark's clock while it lives; nothing for the untimed runs at half the length.
class Untimed {
public:
  explicit Untimed(benchmark::State* clock) : clock_(clock) {
    if (clock_) clock_->PauseTiming();
  }
  ~Untimed() {
    if (clock_) clock_->ResumeTiming();
  }
  Untimed(const Untimed&) = delete;
  Untimed& operator=(const Untimed&) = delete;

private:
  benchmark::State* clock_;
};

// The iterations at the full length: `run(full, &state)` on the clock, then `run(half, nullptr)`
// off it. Each run returns this thread's CPU seconds for its measured part alone.
template <class Input, class Run>
void TimeDoubling(benchmark::State& state, const Input& full, const Input& half, Run&& run) {
  double fullCpu = 0, halfCpu = 0;
  for (auto _ : state) {
    fullCpu += run(full, &state);
    Untimed off(&state);
    halfCpu += run(half, nullptr);
  }
  state.counters["x_per_doubling"] = halfCpu > 0 ? fullCpu / halfCpu : 0;
  state.SetComplexityN(state.range(0));
}

// The length of the loaded stack, and the scene cleared, off the clock.
void Clear(benchmark::State* clock) {
  Untimed off(clock);
  if (clock) clock->counters["stack"] = StackLength();
  engine::StaticState::ResetAll();
}

// A program's file read into a bare workspace, made before the clock.
double Load(const std::string& text, benchmark::State* clock) {
  std::optional<benchsupport::BareWorkspace> workspace;
  {
    Untimed off(clock);
    workspace.emplace();
  }
  const double cpu = CpuOf([&] { workspace->Load(text); });
  // One stack, every reporter plugged into its slot: nothing else lies in the workspace.
  if (clock && workspace->content->childCount() != 1) clock->SkipWithError("the program did not load as one stack");
  Clear(clock);
  return cpu;
}

void LoadFile(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::string full = benchsupport::LongStack(length).Write(), half = benchsupport::LongStack(length / 2).Write();
  TimeDoubling(state, full, half, Load);
}
BENCHMARK(LoadFile)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity();

// The workspace's blocks captured into a record and written as the file's text. Both workspaces
// stay loaded: each iteration saves them again.
void SaveFile(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  benchsupport::BareWorkspace full, half;
  full.Load(benchsupport::LongStack(length).Write());
  half.Load(benchsupport::LongStack(length / 2).Write());
  std::size_t bytes = 0;
  TimeDoubling(state, &full, &half, [&](benchsupport::BareWorkspace* workspace, benchmark::State* clock) {
    return CpuOf([&] {
      const std::string text = ScratchProgramFile::Capture(workspace->target()).Write();
      if (clock) bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    });
  });
  state.counters["bytes"] = static_cast<double>(bytes);
  engine::StaticState::ResetAll();
}
BENCHMARK(SaveFile)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity();

// The editor opened on the program (its first two frames run).
double Open(const ScratchProjectXml& program, benchmark::State* clock) {
  const double cpu = CpuOf([&] { benchsupport::OpenBlockEditor(program); });
  Clear(clock);
  return cpu;
}

void OpenEditor(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const ScratchProjectXml full = benchsupport::LongStack(length), half = benchsupport::LongStack(length / 2);
  // Once untimed first: what every later opening finds ready (the catalogue, the fonts' glyphs).
  Open(half, nullptr);
  TimeDoubling(state, full, half, Open);
}
BENCHMARK(OpenEditor)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(3);

}  // namespace
