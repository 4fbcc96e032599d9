// One frame of the live screen with its grid full of controls in play mode: the controls' logic
// (sensor polling, the output cache's flush, the link's queue) and the draw list; in the "Drawn"
// case also that list drawn on the CPU renderer at 1920 x 1200.
#include <benchmark/benchmark.h>

#include "bench/support/ScreenFrames.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "live/ControlKinds.h"
#include "live/ControlTemplates.h"
#include "live/Grid.h"
#include "live/LiveScreen.h"
#include "live/WorkspaceLive.h"

namespace {

using benchsupport::kFrame;

// The live screen with every cell taken by controls of every kind, playing. The counters say how
// many cells the grid has, how many controls cover them and how many stayed free (none).
void FullGridPlaying() {
  benchsupport::OpenTabletScreen(live::kScreenName, live::RegisterLiveScreen);
  Grid* grid = engine::Scene::FindObjectOfType<Grid>();
  bool placed = true;
  for (int round = 0; placed; ++round)
    for (const ControlKind& kind : ControlKinds::All()) {
      ZukiComponent* c = BuildControl(kind, round % kind.indices, grid->gameObject());
      if (!(placed = grid->PlaceComponent(*c, false))) {
        engine::Destroy(c->gameObject());
        break;
      }
    }
  // The cells left over take one-cell controls, so no cell stays free.
  for (int i = 0;; ++i) {
    ZukiComponent* c = BuildControl(*ControlKinds::Find("playSound"), i % 10, grid->gameObject());
    if (!grid->PlaceComponent(*c, false)) {
      engine::Destroy(c->gameObject());
      break;
    }
  }
  engine::FrameLoop::Step(kFrame);
  engine::Scene::FindObjectOfType<WorkspaceLive>()->Play();
  engine::FrameLoop::Step(kFrame);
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

}  // namespace
