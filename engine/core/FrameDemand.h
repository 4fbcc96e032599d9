#pragma once
// FrameDemand: what the next frame is needed for, so that a window with nothing to do sleeps
// instead of running frames at its rate.
//
// Each frame starts with no demand (FrameLoop::Step clears it). Whatever will need a frame asks
// for one while the frame runs: Next() when something moves or is due at once, By()/In() when a
// frame must come by a given time. After the frame the loop of a window sleeps until the earliest
// of these, or until input arrives or another thread calls Wake(). Frames stepped by tests and
// benchmarks read the demand but never wait for it.
#include <limits>
#include <vector>

namespace engine {

class FrameDemand {
public:
  // The next frame runs at the frame rate: something moves, or is due at once.
  static void Next();
  // A frame runs by `unscaledTime` (Time::UnscaledTime's seconds) at the latest.
  static void By(double unscaledTime);
  // A frame runs `unscaledSeconds` after this frame's time at the latest.
  static void In(double unscaledSeconds);
  // A frame runs once the scaled frame clock (Time::FrameTime) reaches `frameTime`; never while
  // time stands still.
  static void ByFrameTime(double frameTime);

  // A frame runs once `fd` is readable (a socket polled by the frame); for this frame's wait only.
  static void WhenReadable(int fd);
  // The descriptors asked for since the frame began.
  static const std::vector<int>& readable();

  // The earliest unscaled time asked for since the frame began: minus infinity for Next(), plus
  // infinity when nothing asked.
  static double Due();
  static bool NextAsked() { return Due() == -std::numeric_limits<double>::infinity(); }
  // Frame loop only: the frame that begins starts with no demand.
  static void BeginFrame();
  // Whether the app's loop sleeps after a frame for as long as nothing is asked for: set by a
  // window whose wait (FrameLoop::SetWait) ends at input and at Wake. Off, frames keep to the
  // rate (headless runs).
  static void SetRests(bool rests);
  static bool rests();

  // Any thread, and a signal handler too: a loop waiting between frames wakes at once (work was
  // queued for the main thread). Cheap when called often: one write until the loop drains it.
  static void Wake();
  // A descriptor that reads ready after Wake() until Drain(): the window's wait polls it beside
  // the display's. Made on the first call (main thread); -1 when the system has none to give.
  static int WakeDescriptor();
  // After a wait: takes the wake, so that the next wait sleeps again.
  static void Drain();
};

}  // namespace engine
