// The flow editor with 30 states of 7 actions each in a chain of arrows: one physics step of the
// layout while it settles (goal: 0.2 ms), and one frame of the flow screen while the program settles
// (workspace logic, layout and the draw list; in the "Drawn" case also drawn on the CPU renderer
// at 1920 x 1200 as the window draws it: goal 4 ms); frames at rest, of that program and of a new program's
// start state after four quick drops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "bench/support/FlowPrograms.h"
#include "bench/support/ScreenFrames.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "flow/FlowScreen.h"
#include "flow/FlowWorkspace.h"

namespace {

using benchsupport::kFrame;

// Steps 30 to 90 of a program's settling, the busiest part (the layout comes to rest soon after
// and then steps no more), on a fresh program every 60 steps.
void BM_FlowPhysicsStep(benchmark::State& state) {
  engine::Log::SetConsole(false);
  auto fresh = [] {
    auto p = std::make_unique<flow::FlowProgram>();
    benchsupport::FillFlow(*p);
    for (int i = 0; i < 30; ++i) p->Step();
    return p;
  };
  auto p = fresh();
  int steps = 0, resting = 0;
  for (auto _ : state) {
    p->Step();
    if (p->resting()) ++resting;  // a step at rest does nothing: the share must stay 0
    if (++steps % 60 == 0) {
      state.PauseTiming();
      p = fresh();
      state.ResumeTiming();
    }
  }
  state.counters["states"] = static_cast<double>(p->states().size());
  state.counters["resting_share"] = static_cast<double>(resting) / static_cast<double>(std::max(1, steps));
}
BENCHMARK(BM_FlowPhysicsStep)->Unit(benchmark::kMicrosecond);

void OpenFilled() {
  benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
  benchsupport::FillFlow(engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program());
  engine::FrameLoop::Step(kFrame);
}

// The frames of one program settling, in a row as the window has them: the first
// `kSettlingFrames` after it was filled (its layout is still moving throughout). Each repetition
// opens the screen afresh; within one the cached pictures live on as they do in the window.
constexpr int kSettlingFrames = 120;

void BM_FlowFrame(benchmark::State& state) {
  OpenFilled();
  engine::DrawList list;
  int resting = 0;
  for (auto _ : state) {
    benchsupport::StepFrame(list, nullptr);
    if (engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program().resting()) ++resting;
  }
  state.counters["resting_share"] = static_cast<double>(resting) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  engine::Scene::Reset();
}
BENCHMARK(BM_FlowFrame)->Unit(benchmark::kMicrosecond)->Iterations(kSettlingFrames);

// The same frames drawn as the window draws them, on a 1920 x 1200 surface: the draw list through
// the redraw gate and what changed drawn (goal: 4 ms). The time is the whole process's CPU (the
// drawing threads too); "main_thread_ms" is the frame's thread alone, "damaged_share" the share of
// the surface a frame drew (the bar over the workspace stays as it was).
void BM_FlowFrameDrawn(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    OpenFilled();
    benchsupport::WindowFrames window(*surface);
    window.Frame(true);  // the opened screen's first picture, drawn whole
    int resting = 0;
    window.drawn = 0;
    window.damagedShare = 0;
    const double mainBefore = benchsupport::ThreadCpuSeconds();
    const auto* soft = dynamic_cast<const engine::SoftRenderer*>(surface);
    std::int64_t pictures = 0, groups = 0;
    for (auto _ : state) {
      window.Frame();
      if (engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program().resting()) ++resting;
      if (soft) pictures += soft->groupPicturesDrawn();
      for (std::size_t i = 0; i < window.list.items.size(); ++i)
        groups += window.list.items[i].group != 0 && (i == 0 || window.list.items[i - 1].group != window.list.items[i].group);
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["main_thread_ms"] = (benchsupport::ThreadCpuSeconds() - mainBefore) * 1000 / frames;
    state.counters["resting_share"] = resting / frames;
    state.counters["drawn_share"] = static_cast<double>(window.drawn) / frames;
    state.counters["damaged_share"] = window.damagedShare / frames;
    // States and nodes a frame, those drawn from their kept pictures, and what the picture cache
    // holds at the end.
    state.counters["groups"] = static_cast<double>(groups) / frames;
    state.counters["group_pictures"] = static_cast<double>(pictures) / frames;
    state.counters["cache_mb"] = static_cast<double>(engine::RenderCache::bytes()) / (1 << 20);
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_FlowFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kSettlingFrames)->MeasureProcessCPUTime();

// At rest as the window runs it, after the layout settled (goal: under 2 % of a core, about 0.3 ms).
void BM_FlowRestFrame(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
    benchsupport::FillFlow(engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program());
    for (int i = 0; i < 600; ++i) engine::FrameLoop::Step(kFrame);
    benchsupport::TimeRestFrames(state, *surface);
    state.counters["resting"] = engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program().resting() ? 1 : 0;
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_FlowRestFrame)->Unit(benchmark::kMicrosecond);

// At rest after the child's four quick drops onto the new program's start state, the nodes packed
// off-balance round its pole (goal: the same as any screen at rest; a state that never came to
// rest kept the layout stepping and the drawing rebuilt every frame).
void BM_FlowRestFrameAfterQuickDrops(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
    flow::FlowProgram& p = engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program();
    flow::FlowState* start = p.StartState();
    const engine::Vector2 finger[4] = {{0, 0}, {4, -3}, {-3, -5}, {2, 4}};
    for (int i = 0; i < 4 && start; ++i) {
      p.AddAction(start, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::PlaySound, i)),
                  start->position + finger[i]);
      for (int f = 0; f < 6; ++f) engine::FrameLoop::Step(kFrame);
    }
    for (int i = 0; i < 600; ++i) engine::FrameLoop::Step(kFrame);
    benchsupport::TimeRestFrames(state, *surface);
    state.counters["resting"] = p.resting() ? 1 : 0;
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_FlowRestFrameAfterQuickDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
