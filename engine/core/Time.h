#pragma once
// Clocks. All time the app reads comes from here; nothing else reads the system clock.
//
// Time: the frame clock, advanced once per frame by the frame loop (or by a test).
// RealTime: monotonic seconds since start, from an injectable source.
// WallClock: calendar time (UTC milliseconds and the local offset), injectable.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
  // Seconds since start, scaled; constant within a frame.
  static double FrameTime();
  // Seconds the last frame advanced, scaled.
  static float DeltaTime();
  static double UnscaledTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Frames begun since start (the first frame is 1).
  static std::int64_t FrameCount();
  // Frames per second the loop aims at (60 unless set).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Frame loop only: starts a frame that advanced `unscaledDtSeconds`.
  static void BeginFrame(double unscaledDtSeconds);
  // Back to time 0, frame 0, scale 1 (tests).
  static void Reset();
};

class RealTime {
public:
  // Monotonic seconds since the process started (or since the manual source was set).
  static double SinceStartup();
  // Replaces the source (a test clock); null restores the steady clock.
  static void SetSource(std::function<double()> source);
};

struct WallTime {
  std::int64_t utcMilliseconds = 0;  // since 1970-01-01T00:00:00Z
  int utcOffsetMinutes = 0;          // local time = UTC + offset
};

class WallClock {
public:
  static WallTime Now();
  // Replaces the source (tests); null restores the system clock.
  static void SetSource(std::function<WallTime()> source);
};

}  // namespace engine
