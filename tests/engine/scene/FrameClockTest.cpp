// The tests' shared frame clock: its rounding of seconds and the order of a frame's steps.
#include "support/FrameClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace {

using testsupport::FrameClock;

TEST(FrameClock, SecondsBecomeWholeFrames) {
  struct Case {
    // A frame is 1/64 s. For 0.6 s that makes 38.4 frames: 38 is nearest, 39 are needed to cover
    // it. Half a frame, 1/128 s, rounds up to 1.
    double seconds;
    int nearest, covering;
  } cases[] = {{0, 0, 0}, {0.5, 32, 32}, {0.6, 38, 39}, {1.0 / 128, 1, 1}, {29.9, 1914, 1914}, {0.3, 19, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FrameClock::FramesIn(c.seconds), c.nearest);
    EXPECT_EQ(FrameClock::FramesCovering(c.seconds), c.covering);
  }
}

TEST(FrameClock, SideStepsWrapTheAppsFrame) {
  std::vector<std::string> order;
  engine::Subscription update = engine::FrameLoop::AddHook(engine::FramePhase::Input, [&] {
    order.push_back("frame " + std::to_string(engine::Time::FrameCount()));
  });
  FrameClock clock;
  clock.BeforeEachFrame([&](double dt) { order.push_back(dt == testsupport::kFrameSeconds ? "robot" : "wrong step"); });
  clock.AfterEachFrame([&] { order.push_back("machine"); });
  // Two frames' worth of seconds, so each side step and the Input hook run twice.
  clock.Seconds(2.0 / 64);
  EXPECT_EQ(order, (std::vector<std::string>{"robot", "frame 1", "machine", "robot", "frame 2", "machine"}));
  EXPECT_DOUBLE_EQ(engine::Time::FrameTime(), 2.0 / 64);

  // Clock only: the time moves, no hook runs.
  order.clear();
  FrameClock bare(FrameClock::Frame::ClockOnly);
  int polls = 0;
  // The condition is polled before each frame: the third poll succeeds after two frames, taking
  // the shared count from 2 to 4.
  EXPECT_TRUE(bare.RunUntil([&] { return ++polls == 3; }, 1));
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(engine::Time::FrameCount(), 4);
  // A condition that stays false ends at the limit, 0.25 * 64 = 16 frames later.
  EXPECT_FALSE(bare.RunUntil([] { return false; }, 0.25));
  EXPECT_EQ(engine::Time::FrameCount(), 4 + 16);
}

}  // namespace
