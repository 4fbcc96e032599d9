#pragma once
// FrameClock: the tests' one frame clock. A frame is 1/64 s (exact in binary, so times add up
// without drift). Each frame first runs the side steps given (the simulated robot's own time), then
// the app's frame: the whole frame loop by default, or only the clock's advance for tests of a
// runtime that has no scene.
//
//   testsupport::FrameClock clock;                       // engine::FrameLoop::Step per frame
//   clock.BeforeEachFrame([&](double dt) { robot.Step(dt); });
//   clock.Frames(3); clock.Seconds(0.5); EXPECT_TRUE(clock.RunUntil([&] { return done; }, 2));
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace testsupport {

inline constexpr double kFrameSeconds = 1.0 / 64;
inline constexpr int kFramesPerSecond = 64;

class FrameClock {
public:
  enum class Frame {
    Loop,       // engine::FrameLoop::Step: input, queue, updates, routines, tweens, layout, drawing
    ClockOnly,  // engine::Time::BeginFrame only
  };

  explicit FrameClock(Frame frame = Frame::Loop) : frame_(frame) {}

  // Runs `step(dtSeconds)` at the start of every frame, before the app's frame; in the order added.
  void BeforeEachFrame(std::function<void(double)> step) { before_.push_back(std::move(step)); }
  // Runs `step()` after every app frame (a runtime stepped by its host, a main-thread pass).
  void AfterEachFrame(std::function<void()> step) { after_.push_back(std::move(step)); }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      for (auto& step : before_) step(kFrameSeconds);
      if (frame_ == Frame::Loop) engine::FrameLoop::Step(kFrameSeconds);
      else engine::Time::BeginFrame(kFrameSeconds);
      for (auto& step : after_) step();
    }
  }
  // The whole frames nearest to `seconds` (halves up).
  static int FramesIn(double seconds) { return static_cast<int>(std::floor(seconds * kFramesPerSecond + 0.5)); }
  // The fewest whole frames that cover `seconds`.
  static int FramesCovering(double seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-9)); }
  void Seconds(double seconds) { Frames(FramesIn(seconds)); }
  // Runs frames until `done` holds, at most `seconds` of them; true when it held.
  template <class F>
  bool RunUntil(F&& done, double seconds = 5) {
    // `done` is asked once per frame, and once more before the first.
    for (int i = 0;; ++i) {
      if (done()) return true;
      if (i == FramesIn(seconds)) return false;
      Frames(1);
    }
  }

private:
  Frame frame_;
  std::vector<std::function<void(double)>> before_;
  std::vector<std::function<void()>> after_;
};

}  // namespace testsupport
