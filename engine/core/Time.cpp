/*
 * Keeps the per-frame clock and answers queries for real and wall time. BeginFrame advances the
 * frame clock once per call, and the getters return those stored values until the next call. Real
 * and wall time are instead read afresh on each query, from a replaceable source if one is set,
 * otherwise from the system clocks. One mutex guards both sources; the frame clock has no lock.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include "engine/core/StaticState.h"


namespace engine {
namespace {

struct FrameClock {
  double time = 0;
  double unscaledTime = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  std::int64_t frames = 0;
  int targetFps = 60;
};
FrameClock& Clock() {
  static FrameClock clock;
  return clock;
}

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::function<double()>& RealSource() {
  static std::function<double()> source;
  return source;
}
std::function<WallTime()>& WallSource() {
  static std::function<WallTime()> source;
  return source;
}
// Zero point for SinceStartup, taken while this file's statics are initialised.
const auto kStart = std::chrono::steady_clock::now();

}  // namespace

double Time::FrameTime() { return Clock().time; }
float Time::DeltaTime() { return Clock().delta; }
double Time::UnscaledTime() { return Clock().unscaledTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDelta; }
float Time::TimeScale() { return Clock().scale; }
void Time::SetTimeScale(float scale) { Clock().scale = scale < 0 ? 0 : scale; }
std::int64_t Time::FrameCount() { return Clock().frames; }
int Time::TargetFrameRate() { return Clock().targetFps; }
void Time::SetTargetFrameRate(int fps) { Clock().targetFps = fps > 0 ? fps : 60; }

void Time::BeginFrame(double unscaledDtSeconds) {
  FrameClock& c = Clock();
  if (!(unscaledDtSeconds >= 0)) unscaledDtSeconds = 0;  // NaN or negative: time never runs back
  c.unscaledDelta = static_cast<float>(unscaledDtSeconds);
  // Only the scaled pair uses the time scale: a step of 0.02 at scale 0.5 adds 0.01 to time and
  // 0.02 to unscaledTime.
  c.delta = static_cast<float>(unscaledDtSeconds * c.scale);
  c.unscaledTime += unscaledDtSeconds;
  c.time += unscaledDtSeconds * c.scale;
  ++c.frames;
}

// The target frame rate is a setting, not clock state, so it outlives the reset; the scale returns
// to 1.
void Time::Reset() {
  int fps = Clock().targetFps;
  Clock() = FrameClock{};
  Clock().targetFps = fps;
}

double RealTime::SinceStartup() {
  {
    std::lock_guard lock(SourceMutex());
    // The source runs with the mutex held, so it must not call back into RealTime or WallClock:
    // locking again on the same thread would deadlock.
    if (RealSource()) return RealSource()();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void RealTime::SetSource(std::function<double()> source) {
  std::lock_guard lock(SourceMutex());
  RealSource() = std::move(source);
}

WallTime WallClock::Now() {
  {
    std::lock_guard lock(SourceMutex());
    if (WallSource()) return WallSource()();
  }
  auto now = std::chrono::system_clock::now();
  WallTime w;
  w.utcMilliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so 7200 becomes 120 minutes.
  w.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return w;
}

void WallClock::SetSource(std::function<WallTime()> source) {
  std::lock_guard lock(SourceMutex());
  WallSource() = std::move(source);
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("clock", [] {
  engine::Time::Reset();
  engine::RealTime::SetSource(nullptr);
});
}  // namespace
