// The hub's cost: from loading the screen to its first drawn frame, and one steady frame of the
// hub with a list of devices, drawing included: the draw list the renderer takes, and (the
// "Drawn" cases) that list drawn by the SDL software renderer offscreen at 1920 x 1080.
#include <benchmark/benchmark.h>

#include "app/ConnectionManager.h"
#include "app/HubScreen.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"
#include "link/MainThreadRunner.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Fresh() {
  engine::Log::SetConsole(false);
  engine::Scene::Reset();
  engine::UiSystem::Reset();
  MainThreadRunner::Clear();
  engine::ScreenInfo::SetSize(1920, 1080);
  engine::UiSystem::Install();
  hub::RegisterAppScreens();
}

bool drawn = false;  // frames are also drawn offscreen

void Frame(engine::DrawList& list) {
  engine::FrameLoop::Step(kFrame);
  list.items.clear();
  engine::UiSystem::BuildDrawList(list);
  benchmark::DoNotOptimize(list.items.data());
  if (drawn) benchmark::DoNotOptimize(engine::Offscreen::Render(list, 1920, 1080));
}

void BM_StartupToFirstHubFrame(benchmark::State& state) {
  Fresh();
  engine::DrawList list;
  for (auto _ : state) {
    engine::Scene::LoadScreen("vu_doziv");
    engine::FrameLoop::Step(kFrame);  // the switch builds the hub at the end of this frame
    Frame(list);                      // its starts, layout and first drawing
  }
  engine::Scene::Reset();
}
BENCHMARK(BM_StartupToFirstHubFrame)->Unit(benchmark::kMillisecond);

void BM_HubFrame(benchmark::State& state) {
  Fresh();
  engine::DrawList list;
  engine::Scene::LoadScreen("vu_doziv");
  engine::FrameLoop::Step(kFrame);
  Frame(list);
  auto* manager = engine::Scene::FindObjectOfType<ConnectionManager>(true);
  // Rows leave after 30 s without a report, so the list is heard again now and then.
  auto hear = [&] {
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
      manager->AddDevice("device-" + std::to_string(i), "ZW_Robot " + std::to_string(i), -40 - i);
  };
  hear();
  Frame(list);
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 600 == 0) {
      state.PauseTiming();
      hear();
      state.ResumeTiming();
    }
    Frame(list);
  }
  state.counters["draw_items"] = static_cast<double>(list.items.size());
  engine::Scene::Reset();
}
BENCHMARK(BM_HubFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

template <void (*Bench)(benchmark::State&)>
void Drawn(benchmark::State& state) {
  engine::SdlRender::Install();
  drawn = true;
  Bench(state);
  drawn = false;
  engine::SdlRender::Shutdown();
}
BENCHMARK(Drawn<BM_StartupToFirstHubFrame>)->Name("BM_StartupToFirstDrawnHubFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(Drawn<BM_HubFrame>)->Name("BM_DrawnHubFrame")->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
