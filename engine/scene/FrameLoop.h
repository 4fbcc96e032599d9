#pragma once
// FrameLoop: one frame of the app, in a fixed order.
//
//   1  clock advance (Time::BeginFrame)
//   2  Physics hooks: fixed physics steps that are due
//   3  Input hooks: window events to pointer records, focus-loss release, raycasts and pointer events
//   4  MainThreadQueue hooks: callbacks handed over from other threads (the robot link)
//   5  start point A: Scalers and Layout hooks, then pending starts
//   6  Update
//   7  routines
//   8  tweens, then Tweens hooks (cross-fades)
//   9  LateUpdate
//  10  start point B: Scalers and Layout hooks, then starts of components enabled in 6 to 9
//  11  destroy point
//  12  Scalers hooks, then Layout hooks (the layout pass)
//  13  Draw hooks
//  14  end-of-frame routines, then EndOfFrame hooks
//  15  requested screen switch: teardown as one destroy point, then the new screen is built
//
// Consequences: a new object starts after its creator's code, before its first update and drawing; an
// object destroyed in a frame is not drawn in it.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace engine {

enum class FramePhase { Physics, Input, MainThreadQueue, Scalers, Layout, Tweens, Draw, EndOfFrame };

class FrameLoop {
public:
  // Adds a hook to a phase; hooks of a phase run in the order they were added, until the returned
  // subscription is dropped. A hook that throws is logged and the others still run.
  static Subscription AddHook(FramePhase phase, std::function<void()> hook);
  // Runs one frame that advanced `dtSeconds` of unscaled time.
  static void Step(double dtSeconds);
  // Runs `frames` frames of `dtSeconds` each (tests, benchmarks).
  static void Run(int frames, double dtSeconds);
  // Runs frames at Time::TargetFrameRate() against real time for `seconds`, waiting between frames
  // (the app). Returns the number of frames run.
  static std::int64_t RunRealTime(double seconds);
  // How RunRealTime waits for its next frame: at most `seconds`, returning true when it ended early
  // because something a frame handles arrived (a press in a quiet window). That frame then runs at
  // once and the frames after it are due a whole frame apart from it. Null: a plain sleep.
  static void SetWait(std::function<bool(double seconds)> wait);
  // Ends RunRealTime after the frame that is running (a closed window); the next RunRealTime clears it.
  static void RequestStop();
};

}  // namespace engine
