#pragma once
// What the screen benchmarks share: a fresh scene with one registered screen open on a tablet,
// the timed frame (logic and its draw list, drawn when a surface is given), and the drawn variant's
// renderer on a tablet-sized offscreen surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RedrawGate.h"
#include "engine/ui/EventSystem.h"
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
inline void StepFrame(engine::DrawList& list, engine::FrameRenderer* surface) {
  engine::FrameLoop::Step(kFrame);
  list.items.clear();
  engine::UiSystem::BuildDrawList(list);
  benchmark::DoNotOptimize(list.items.data());
  if (surface) surface->Draw(list, engine::Color::Black());
}

inline void TimeFrames(benchmark::State& state, engine::FrameRenderer* surface) {
  engine::DrawList list;
  for (auto _ : state) StepFrame(list, surface);
}

// The window's frame on `surface`: the frame's logic, its draw list and the redraw gate, drawn only
// when the gate lets it through (or `redraw` asks for all of it). True when it drew.
struct WindowFrames {
  engine::FrameRenderer& surface;
  engine::DrawList list;
  engine::RedrawGate gate;
  std::int64_t drawn = 0;
  double damagedShare = 0;  // the surface's share each drawn frame drew (or moved), added up

  explicit WindowFrames(engine::FrameRenderer& on) : surface(on) {}
  bool Frame(bool redraw = false) {
    engine::FrameLoop::Step(kFrame);
    return Show(redraw);
  }
  // The window's drawing after a frame's logic.
  bool Show(bool redraw = false) {
    if (redraw) gate.Invalidate();
    // As the window does: a list the gate already shows is neither built nor compared.
    const std::uint64_t revision = engine::UiSystem::DrawListRevision();
    if (gate.Shows(revision, engine::Color::Black(), surface.width(), surface.height())) return false;
    engine::FrameDemand::Next();  // as the window: what changed the picture may go on changing it
    engine::UiSystem::BuildDrawList(list);
    if (!gate.Take(list, engine::Color::Black(), surface.width(), surface.height(), revision)) return false;
    gate.DrawChanges(surface);
    ++drawn;
    SaveFrame();
    const engine::Rect& d = gate.moved() ? gate.moved()->region : gate.damage();
    damagedShare += static_cast<double>(d.width) * d.height / (static_cast<double>(surface.width()) * surface.height());
    return true;
  }
  // With ROBOKIT_BENCH_FRAMES naming a folder, each drawn frame is written there as frame-N.png
  // (N counts the drawn frames), so a change meant to keep the pixels can be compared frame by frame.
  void SaveFrame() {
    static const char* folder = std::getenv("ROBOKIT_BENCH_FRAMES");
    if (!folder || !*folder) return;
    static int saved = 0;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04d.png", saved++);
    if (auto picture = surface.ReadPixels()) engine::ImageCodec::SaveImage(std::string(folder) + name, *picture);
  }
  // Two seconds of frames: the screen settles.
  void Settle() {
    for (int i = 0; i < 120; ++i) Frame();
  }
  // One frame per iteration; "drawn_share" says how many of them drew.
  void Time(benchmark::State& state, bool redraw = false) {
    drawn = 0;
    for (auto _ : state) Frame(redraw);
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  }
};

// The CPU time this thread has used: the frames' cost, whatever the simulated clock says.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The app's own loop as the window runs it (FrameLoop::RunRealTime): it rests between frames until
// something is due, each frame drawn through `window`'s redraw gate, on a simulated clock that
// only the rests move on. Simulated minutes cost the frames that ran, nothing else. `rest`, when
// given, is what else happens in a rest of the given seconds: it returns the seconds that passed
// before something woke the loop (another thread's report), at most those asked for.
using RestFunction = std::function<double(double seconds)>;

class RestingLoop {
public:
  explicit RestingLoop(WindowFrames& window, RestFunction rest = {}) : now_(engine::RealTime::SinceStartup()), rest_(std::move(rest)) {
    engine::RealTime::SetSource([this] { return now_; });
    engine::FrameLoop::SetWait([this](double seconds) {
      const double rested = rest_ ? std::min(seconds, rest_(seconds)) : seconds;
      now_ += rested;
      return rested < seconds;
    });
    engine::FrameDemand::SetRests(true);
    show_ = engine::FrameLoop::AddHook(engine::FramePhase::Draw, [&window] { window.Show(); });
  }
  ~RestingLoop() {
    show_ = {};
    engine::FrameDemand::SetRests(false);
    engine::FrameLoop::SetWait(nullptr);
    engine::RealTime::SetSource(nullptr);
  }
  RestingLoop(const RestingLoop&) = delete;
  RestingLoop& operator=(const RestingLoop&) = delete;

  // `seconds` of the app's time; returns the frames that ran in them.
  std::int64_t Run(double seconds) {
    const std::int64_t n = engine::FrameLoop::RunRealTime(seconds);
    frames_ += n;
    return n;
  }
  std::int64_t frames() const { return frames_; }

private:
  double now_;
  RestFunction rest_;
  engine::Subscription show_;
  std::int64_t frames_ = 0;
};

// The screen at rest as the window has it, after two seconds that settle it, in the RestingLoop.
// One iteration is ten seconds at rest: its time is the CPU those seconds cost (the whole frames
// that ran, nothing else), "cpu_percent" that time as a share of one core, "wakeups_per_s" the
// frames that ran a second, "frame_us" one of them.
inline void TimeRestFrames(benchmark::State& state, engine::FrameRenderer& surface, RestFunction rest = {}) {
  constexpr double kSeconds = 10;
  WindowFrames window(surface);
  window.Settle();
  RestingLoop loop(window, std::move(rest));
  const double cpuBefore = ThreadCpuSeconds();
  for (auto _ : state) loop.Run(kSeconds);
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  const double seconds = kSeconds * static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  const std::int64_t frames = loop.frames();
  state.counters["wakeups_per_s"] = static_cast<double>(frames) / seconds;
  state.counters["cpu_percent"] = cpu / seconds * 100;
  state.counters["frame_us"] = cpu / static_cast<double>(std::max<std::int64_t>(1, frames)) * 1e6;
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
