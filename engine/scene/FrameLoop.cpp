#include "engine/scene/FrameLoop.h"

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

Event<>& Hooks(FramePhase phase) {
  static std::array<Event<>, kPhaseCount> hooks;
  return hooks[static_cast<std::size_t>(phase)];
}
void RunHooks(FramePhase phase) {
  Event<>& e = Hooks(phase);
  if (e.HasSubscribers()) e.Raise();
}
bool stopRequested = false;
std::function<bool(double)>& WaitFunction() {
  static std::function<bool(double)> wait;
  return wait;
}
// True when the wait ended early.
bool WaitFor(double seconds) {
  if (const auto& wait = WaitFunction()) return wait(seconds);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return false;
}

void StartPoint() {
  RunHooks(FramePhase::Scalers);
  RunHooks(FramePhase::Layout);
  Scene::RunStartPoint();
}

}  // namespace

Subscription FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) { return Hooks(phase).Subscribe(std::move(hook)); }

void FrameLoop::Step(double dtSeconds) {
  Time::BeginFrame(dtSeconds);
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::MainThreadQueue);
  StartPoint();
  Scene::RunUpdate();
  Routines::RunPhase();
  Tweens::RunPhase();
  RunHooks(FramePhase::Tweens);
  Scene::RunLateUpdate();
  StartPoint();
  Scene::RunDestroyPoint();
  RunHooks(FramePhase::Scalers);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Draw);
  Routines::RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  Scene::RunScreenSwitch();
}

void FrameLoop::RequestStop() { stopRequested = true; }

void FrameLoop::SetWait(std::function<bool(double seconds)> wait) { WaitFunction() = std::move(wait); }

void FrameLoop::Run(int frames, double dtSeconds) {
  for (int i = 0; i < frames; ++i) Step(dtSeconds);
}

std::int64_t FrameLoop::RunRealTime(double seconds) {
  const double start = RealTime::SinceStartup();
  double grid = start;  // when frame `onGrid` 0 was due
  std::int64_t onGrid = 0;
  double last = start;
  std::int64_t frames = 0;
  stopRequested = false;
  while (!stopRequested && RealTime::SinceStartup() - start < seconds) {
    const std::string before = Scene::currentScreen();
    double now = RealTime::SinceStartup();
    Step(now - last);
    last = now;
    ++frames;
    ++onGrid;
    // A screen built in this frame is started, laid out and drawn by the next one at once (the
    // first picture of the app and of every screen comes without a frame's wait); the grid
    // starts again from there.
    if (Scene::currentScreen() != before) {
      grid = RealTime::SinceStartup();
      onGrid = 0;
      continue;
    }
    // Frames are due on a fixed grid, so a late frame does not shift the rest. The rate is read
    // each frame: a screen may set it.
    double wait = grid + static_cast<double>(onGrid) / Time::TargetFrameRate() - RealTime::SinceStartup();
    if (wait > 0 && WaitFor(wait)) {
      // Woken by input: its frame runs now, and the grid starts again from it.
      grid = RealTime::SinceStartup();
      onGrid = 0;
    }
  }
  return frames;
}

}  // namespace engine
