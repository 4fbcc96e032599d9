// The flow editor with 30 states of 7 actions each in a chain of arrows: one physics step of the
// layout while it settles (goal: 0.2 ms), and one frame of the flow screen while the program settles
// (workspace logic, layout and the draw list; in the "Drawn" case also drawn whole on the CPU
// renderer at 1920 x 1200: goal 8 ms); frames at rest, of that program and of a new program's
// start state after four quick drops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "bench/support/ScreenFrames.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "flow/FlowScreen.h"
#include "flow/FlowWorkspace.h"

namespace {

using benchsupport::kFrame;

void Fill(flow::FlowProgram& p) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> u(-900, 900);
  flow::FlowState* previous = p.StartState();
  for (int s = p.StartState() ? 1 : 0; s < 30; ++s) {
    const engine::Vector2 at{u(gen), u(gen)};
    flow::FlowState* state = p.AddState(at, s == 0);
    for (int a = 0; a < 7; ++a)
      p.AddAction(state, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::PlaySound, a)),
                  at + engine::Vector2{static_cast<float>(a), static_cast<float>(-a)});
    if (previous) p.Connect(previous, state);
    previous = state;
  }
  if (flow::FlowState* start = p.StartState())
    for (int a = 0; a < 7; ++a)
      p.AddAction(start, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::Led, a)), start->position);
}

// Steps 30 to 90 of a program's settling, the busiest part (the layout comes to rest soon after
// and then steps no more), on a fresh program every 60 steps.
void BM_FlowPhysicsStep(benchmark::State& state) {
  engine::Log::SetConsole(false);
  auto fresh = [] {
    auto p = std::make_unique<flow::FlowProgram>();
    Fill(*p);
    for (int i = 0; i < 30; ++i) p->Step();
    return p;
  };
  auto p = fresh();
  int steps = 0;
  for (auto _ : state) {
    p->Step();
    if (++steps % 60 == 0) {
      state.PauseTiming();
      p = fresh();
      state.ResumeTiming();
    }
  }
  state.counters["states"] = static_cast<double>(p->states().size());
}
BENCHMARK(BM_FlowPhysicsStep)->Unit(benchmark::kMicrosecond);

void OpenFilled() {
  benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
  Fill(engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program());
  engine::FrameLoop::Step(kFrame);
}

// The frames of a program that is still settling: after a while its layout comes to rest and a
// frame costs far less, so the screen is opened afresh every `kSettlingFrames` frames, and a run
// measures the same frames however long it lasts.
constexpr int kSettlingFrames = 60;

void Run(benchmark::State& state, engine::FrameRenderer* surface) {
  OpenFilled();
  engine::DrawList list;
  int frames = 0, resting = 0;
  for (auto _ : state) {
    benchsupport::StepFrame(list, surface);
    if (engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program().resting()) ++resting;
    if (++frames % kSettlingFrames == 0) {
      state.PauseTiming();
      OpenFilled();
      state.ResumeTiming();
    }
  }
  state.counters["resting_share"] = static_cast<double>(resting) / static_cast<double>(std::max(1, frames));
  engine::Scene::Reset();
}

void BM_FlowFrame(benchmark::State& state) { Run(state, nullptr); }
BENCHMARK(BM_FlowFrame)->Unit(benchmark::kMicrosecond);

void BM_FlowFrameDrawn(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) { Run(state, surface); });
}
BENCHMARK(BM_FlowFrameDrawn)->Unit(benchmark::kMillisecond);

// At rest as the window runs it, after the layout settled (goal: under 2 % of a core, about 0.3 ms).
void BM_FlowRestFrame(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
    Fill(engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program());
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
