#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineDemand.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInternal.h"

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
// The longest a window sleeps with nothing asked for: its platform's own housekeeping (the screen
// saver held off while the app keeps the screen awake) needs a frame now and then.
constexpr double kLongestRest = 10;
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
  FrameDemand::BeginFrame();
  const std::uint64_t shape = Scene::ShapeRevision();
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
  // What the engine itself has pending for the next frame (a loop at rest sleeps until it is due);
  // hooks and components asked for theirs meanwhile.
  if (Scene::ShapeRevision() != shape || Scene::HasPendingScreen() || Tweens::Count() > 0) FrameDemand::Next();
  detail::DemandSceneFrames();
  detail::DemandRoutineFrames();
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
    const double nextOnGrid = grid + static_cast<double>(onGrid) / Time::TargetFrameRate();
    double until = nextOnGrid;
    // A window whose frame asked for nothing sleeps until what it asked for is due (never sooner
    // than the grid's next frame), or until input or another thread wakes it.
    const bool rests = WaitFunction() && FrameDemand::rests() && !FrameDemand::NextAsked();
    if (rests) until = std::max(nextOnGrid, now + std::min(FrameDemand::Due() - Time::UnscaledTime(), kLongestRest));
    double wait = until - RealTime::SinceStartup();
    const bool early = wait > 0 && WaitFor(wait);
    if (FrameDemand::rests()) FrameDemand::Drain();  // a wake read by any wait is taken
    if (early || rests) {
      // Woken by input, or after a rest: this frame runs now, and the grid starts again from it.
      grid = RealTime::SinceStartup();
      onGrid = 0;
    }
  }
  return frames;
}

}  // namespace engine
