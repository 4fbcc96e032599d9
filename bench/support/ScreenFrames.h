#pragma once
// What the screen benchmarks share: a fresh scene with one registered screen open on a tablet,
// the timed frame (logic and its draw list, drawn when a surface is given), and the drawn variant's
// renderer on a tablet-sized offscreen surface.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"
#include "link/MainThreadRunner.h"

namespace benchsupport {

inline constexpr double kFrame = 1.0 / 60;

// Opens the registered screen `name` on an empty scene at the tablet's size and runs its first
// two frames; `registerScreen` registers it once the toolkit is installed.
template <class Register>
void OpenTabletScreen(const char* name, Register&& registerScreen) {
  engine::Log::SetConsole(false);
  engine::Scene::Reset();
  engine::UiSystem::Reset();
  MainThreadRunner::Clear();
  engine::ScreenInfo::Set({.width = 1920, .height = 1200, .dpi = 320, .safeArea = {0, 0, 1920, 1200}});
  engine::UiSystem::Install();
  registerScreen();
  engine::Scene::LoadScreen(name);
  engine::FrameLoop::Step(kFrame);
  engine::FrameLoop::Step(kFrame);
}

// One frame per iteration: the frame's logic and its draw list, drawn on `surface` when given.
inline void TimeFrames(benchmark::State& state, engine::FrameRenderer* surface) {
  engine::DrawList list;
  for (auto _ : state) {
    engine::FrameLoop::Step(kFrame);
    list.items.clear();
    engine::UiSystem::BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
    if (surface) surface->Draw(list, engine::Color::Black());
  }
}

template <class Run>
void OnTabletSurface(Run&& run) {
  engine::SdlRender::Install();
  auto surface = engine::Offscreen::Create(1920, 1200);
  run(surface.get());
  surface.reset();
  engine::SdlRender::Shutdown();
}

}  // namespace benchsupport
