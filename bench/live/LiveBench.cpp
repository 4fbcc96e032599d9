// One frame of the live screen with its grid full of controls in play mode: the controls' logic
// (sensor polling, the output cache's flush, the link's queue) and the draw list; in the "Drawn"
// case also that list drawn on the CPU renderer at 1920 x 1200. BM_LiveFullGridSession plays the
// grid for many simulated minutes with the simulated robot connected over the real link, as the
// window runs it, and reports the heap in use after the first minute and at the end (goal: flat).
#include <benchmark/benchmark.h>

#include "bench/support/Heap.h"
#include "bench/support/LiveGrids.h"
#include "bench/support/ScreenFrames.h"
#include "bench/support/SteppedRobot.h"
#include "engine/render/RenderCache.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "live/ControlKinds.h"
#include "live/ControlTemplates.h"
#include "live/Grid.h"
#include "live/LiveScreen.h"
#include "live/WorkspaceLive.h"

namespace {

using benchsupport::kFrame;

void Play() {
  engine::Scene::FindObjectOfType<WorkspaceLive>()->Play();
  engine::FrameLoop::Step(kFrame);
}

// The live screen with every cell taken by controls of every kind, playing. The counters say how
// many cells the grid has, how many controls cover them and how many stayed free (none).
void FullGridPlaying() {
  benchsupport::FullGrid();
  Play();
}

void Run(benchmark::State& state, engine::FrameRenderer* surface) {
  FullGridPlaying();
  benchsupport::TimeFrames(state, surface);
  state.counters["controls"] = static_cast<double>(engine::Scene::FindObjectsOfType<ZukiComponent>().size());
  const GridCells& cells = engine::Scene::FindObjectOfType<Grid>()->cells();
  int free = 0;
  for (int y = 0; y < cells.height(); ++y)
    for (int x = 0; x < cells.width(); ++x) free += !cells.Taken(x, y);
  state.counters["cells"] = cells.width() * cells.height();
  state.counters["free_cells"] = free;
  engine::Scene::Reset();
}

void BM_LiveFullGridFrame(benchmark::State& state) { Run(state, nullptr); }
BENCHMARK(BM_LiveFullGridFrame)->Unit(benchmark::kMicrosecond);

void BM_LiveFullGridFrameDrawn(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) { Run(state, surface); });
}
BENCHMARK(BM_LiveFullGridFrameDrawn)->Unit(benchmark::kMillisecond);

// At rest as the window runs it: playing, no sensor changing (goal: under 2 % of a core, about 0.3 ms).
void BM_LiveFullGridRestFrame(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    FullGridPlaying();
    benchsupport::TimeRestFrames(state, *surface);
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_LiveFullGridRestFrame)->Unit(benchmark::kMicrosecond);

// The grid at rest as the window runs it with the simulated robot connected, whose reports wake
// the loop as they come: while editing and while playing (goal: 0.3 % of a core).
// The full grid on the tablet's surface with the simulated robot connected; `run` goes on from
// there, and a robot that does not connect ends the benchmark with the reason.
template <typename Run>
void OnConnectedGrid(benchmark::State& state, Run&& run) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::FullGrid();
    {
      benchsupport::SteppedRobot robot;
      if (!robot.Connect())
        state.SkipWithError("the simulated robot did not connect");
      else
        run(*surface, robot);
      engine::Scene::Reset();
    }
  });
}

void LiveConnectedRest(benchmark::State& state, bool playing) {
  OnConnectedGrid(state, [&](engine::FrameRenderer& surface, benchsupport::SteppedRobot& robot) {
    if (playing) Play();
    benchsupport::TimeRestFrames(state, surface, robot.Rests());
  });
}
void BM_LiveFullGridEditingRestFrame(benchmark::State& state) { LiveConnectedRest(state, false); }
BENCHMARK(BM_LiveFullGridEditingRestFrame)->Unit(benchmark::kMicrosecond);
void BM_LiveFullGridPlayingRestFrame(benchmark::State& state) { LiveConnectedRest(state, true); }
BENCHMARK(BM_LiveFullGridPlayingRestFrame)->Unit(benchmark::kMicrosecond);

// The app's own simulated robot (as the window starts it), stepped by the frame clock, connected
// with the app's handshake while the grid is shown, then the grid plays for `minutes`. The loop
// rests between frames as the window's does, on a simulated clock that the robot's reports wake,
// each frame drawn through the redraw gate; "heap_MB_1min" and "heap_MB_end" are the heap in use
// after the first minute and at the end, "wakeups_per_s" the frames that ran a second.
void BM_LiveFullGridSession(benchmark::State& state) {
  const double minutes = static_cast<double>(state.range(0));
  for (auto _ : state) {
    OnConnectedGrid(state, [&](engine::FrameRenderer& surface, benchsupport::SteppedRobot& robot) {
      Play();
      benchsupport::WindowFrames window(surface);
      benchsupport::RestingLoop loop(window, robot.Rests());
      loop.Run(60);
      const double first = benchsupport::HeapMegabytes();
      const double cacheFirst = static_cast<double>(engine::RenderCache::bytes()) / (1 << 20);
      loop.Run((minutes - 1) * 60);
      const double last = benchsupport::HeapMegabytes();
      state.counters["cache_MB_1min"] = cacheFirst;
      state.counters["cache_MB_end"] = static_cast<double>(engine::RenderCache::bytes()) / (1 << 20);
      state.counters["heap_MB_1min"] = first;
      state.counters["heap_MB_end"] = last;
      state.counters["growth_pct"] = (last - first) / first * 100;
      state.counters["wakeups_per_s"] = static_cast<double>(loop.frames()) / (minutes * 60);
      state.counters["robot_frames"] = static_cast<double>(robot.robot().Received().size());
    });
  }
}
BENCHMARK(BM_LiveFullGridSession)->ArgName("minutes")->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
