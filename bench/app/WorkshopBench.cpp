// The workshop page at rest, as the window runs it: each frame its logic, the draw list, the redraw
// gate and, when the gate lets it through, drawing on a 1920 x 1200 surface kept from frame to
// frame. BM_WorkshopFrame is the page at rest as the window's loop runs it (TimeRestFrames), with
// how many of the models' pictures were built anew meanwhile ("model_builds": none, the models
// stand still); BM_WorkshopSession runs the page for many simulated
// minutes and reports the heap in use after the first minute and at the end (goal: within 10 %),
// with the picture cache's bytes and the draw list's spare items.
#include <benchmark/benchmark.h>

#include <optional>

#include "app/HubScreen.h"
#include "app/workshops/RobotWorkshop.h"
#include "bench/support/Heap.h"
#include "bench/support/ScreenFrames.h"
#include "engine/render/ModelView.h"
#include "engine/render/RenderCache.h"
#include "handover/Handover.h"

namespace {

using benchsupport::kFrame;

struct WorkshopPage {
  std::unique_ptr<engine::FrameRenderer> surface;
  std::optional<benchsupport::WindowFrames> window;
  WorkshopPage() {
    engine::SdlRender::Install();
    surface = engine::Offscreen::Create(1920, 1200);
    handover::hubPage = handover::kWorkshopPage;
    benchsupport::OpenTabletScreen("vu_doziv", hub::RegisterAppScreens);
    window.emplace(*surface);
    window->Settle();  // the page slides in and settles
  }
  ~WorkshopPage() {
    engine::Scene::Reset();
    window.reset();
    surface.reset();
    engine::SdlRender::Shutdown();
  }
  void Frame() { window->Frame(); }
  static std::size_t ModelBuilds() {
    std::size_t n = 0;
    for (const engine::ModelView* view : engine::Scene::FindObjectsOfType<engine::ModelView>(true)) n += view->builds();
    return n;
  }
};

// Times the page at rest as the window's loop runs it, with how often a model was built meanwhile
// and the items drawn.
void TimeAtRest(WorkshopPage& page, benchmark::State& state) {
  const std::size_t builds = WorkshopPage::ModelBuilds();
  state.counters["draw_items"] = static_cast<double>(page.window->gate.current().items.size());
  benchsupport::TimeRestFrames(state, *page.surface);
  state.counters["model_builds"] = static_cast<double>(WorkshopPage::ModelBuilds() - builds);
}

void BM_WorkshopFrame(benchmark::State& state) {
  WorkshopPage page;
  TimeAtRest(page, state);
}
BENCHMARK(BM_WorkshopFrame)->Unit(benchmark::kMicrosecond);

// The first build opened (the model beside its parts list and slider), at rest.
void BM_WorkshopDetailFrame(benchmark::State& state) {
  WorkshopPage page;
  auto workshops = engine::Scene::FindObjectsOfType<RobotWorkshop>();
  if (workshops.empty()) {
    state.SkipWithError("no workshops page");
    return;
  }
  workshops.front()->SelectBuild(0);
  page.window->Settle();
  TimeAtRest(page, state);
}
BENCHMARK(BM_WorkshopDetailFrame)->Unit(benchmark::kMicrosecond);

void BM_WorkshopSession(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    WorkshopPage page;
    for (int i = 0; i < 60 * 60; ++i) page.Frame();
    const double first = benchsupport::HeapMegabytes();
    for (int i = 60 * 60; i < minutes * 60 * 60; ++i) page.Frame();
    const double last = benchsupport::HeapMegabytes();
    state.counters["heap_MB_1min"] = first;
    state.counters["heap_MB_end"] = last;
    state.counters["growth_pct"] = (last - first) / first * 100;
    state.counters["cache_MB"] = static_cast<double>(engine::RenderCache::bytes()) / (1 << 20);
    state.counters["spare_items"] = static_cast<double>(page.window->list.spareCount());
  }
}
BENCHMARK(BM_WorkshopSession)->ArgName("minutes")->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
