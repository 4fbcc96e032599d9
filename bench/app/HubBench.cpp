// The hub's cost: from loading the screen to its first drawn frame, and one steady frame of the
// hub with a list of devices: its logic and the draw list the renderer takes; in the "Drawn"
// cases, that list drawn on the CPU renderer at 1920 x 1080 on a surface kept from frame to frame
// (as the window does). A frame the redraw gate stops (nothing changed) costs the logic, the list
// and one comparison; BM_HubFrameChanged/Unchanged show both, BM_HubScreenshot a fresh surface
// read back (screenshots and previews).
#include <benchmark/benchmark.h>

#include "app/ConnectionManager.h"
#include "app/HubScreen.h"
#include "bench/support/ScreenFrames.h"
#include "engine/render/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RedrawGate.h"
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

std::unique_ptr<engine::FrameRenderer> surface;  // set: frames are also drawn

void Frame(engine::DrawList& list) {
  engine::FrameLoop::Step(kFrame);
  list.items.clear();
  engine::UiSystem::BuildDrawList(list);
  benchmark::DoNotOptimize(list.items.data());
  if (surface) surface->Draw(list, engine::Color::Black());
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
  surface = engine::Offscreen::Create(1920, 1080);
  Bench(state);
  surface.reset();
  engine::SdlRender::Shutdown();
}
BENCHMARK(Drawn<BM_StartupToFirstHubFrame>)->Name("BM_StartupToFirstDrawnHubFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(Drawn<BM_HubFrame>)->Name("BM_DrawnHubFrame")->Arg(10)->Unit(benchmark::kMillisecond);

// The hub with ten devices after it settled: drawing alone, one frame through the redraw gate
// when something changed and when nothing did, and a screenshot.
struct SettledHub {
  engine::DrawList list;
  SettledHub() {
    Fresh();
    engine::SdlRender::Install();
    engine::Scene::LoadScreen("vu_doziv");
    engine::FrameLoop::Step(kFrame);
    Frame(list);
    auto* manager = engine::Scene::FindObjectOfType<ConnectionManager>(true);
    for (int i = 0; i < 10; ++i) manager->AddDevice("device-" + std::to_string(i), "ZW_Robot " + std::to_string(i), -40 - i);
    for (int i = 0; i < 120; ++i) Frame(list);  // tweens and layout come to rest
  }
  ~SettledHub() {
    engine::Scene::Reset();
    engine::SdlRender::Shutdown();
  }
};

void BM_HubDrawOnly(benchmark::State& state) {
  SettledHub hub;
  auto target = engine::Offscreen::Create(1920, 1080);
  for (auto _ : state) target->Draw(hub.list, engine::Color::Black());
  state.counters["draw_items"] = static_cast<double>(hub.list.items.size());
}
BENCHMARK(BM_HubDrawOnly)->Unit(benchmark::kMillisecond);

void BM_HubDrawListBuild(benchmark::State& state) {
  SettledHub hub;
  for (auto _ : state) {
    engine::UiSystem::BuildDrawList(hub.list);
    benchmark::DoNotOptimize(hub.list.items.data());
  }
}
BENCHMARK(BM_HubDrawListBuild)->Unit(benchmark::kMicrosecond);

void HubGatedFrame(benchmark::State& state, bool changed) {
  SettledHub hub;
  auto target = engine::Offscreen::Create(1920, 1080);
  engine::RedrawGate gate;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    engine::FrameLoop::Step(kFrame);
    engine::UiSystem::BuildDrawList(hub.list);
    if (changed) gate.Invalidate();
    if (gate.Take(hub.list, engine::Color::Black(), 1920, 1080)) {
      target->Draw(gate.current(), engine::Color::Black());
      ++drawn;
    }
  }
  state.counters["drawn"] = static_cast<double>(drawn);
}
void BM_HubFrameChanged(benchmark::State& state) { HubGatedFrame(state, true); }
void BM_HubFrameUnchanged(benchmark::State& state) { HubGatedFrame(state, false); }
BENCHMARK(BM_HubFrameChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The hub at rest with ten devices as the window runs it (goal: under 2 % of a core, about 0.3 ms).
void BM_HubRestFrame(benchmark::State& state) {
  SettledHub hub;
  auto target = engine::Offscreen::Create(1920, 1080);
  benchsupport::TimeRestFrames(state, *target);
}
BENCHMARK(BM_HubRestFrame)->Unit(benchmark::kMicrosecond);

void BM_HubScreenshot(benchmark::State& state) {
  SettledHub hub;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Offscreen::Render(hub.list, 1920, 1080));
}
BENCHMARK(BM_HubScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
