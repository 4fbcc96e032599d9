#pragma once
// The app's own simulated robot (as the window starts it) for the screen benchmarks, stepped with
// the frames' clock over the real link: its reports reach the screens through the main thread's
// queue as in the app. In the RestingLoop its clock moves on with each rest, and a report for the
// main thread ends the rest, as the robot's thread wakes the window.
#include <algorithm>

#include "bench/support/ScreenFrames.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "link/LinkFrame.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"

namespace benchsupport {

class SteppedRobot {
public:
  SteppedRobot() : robot_(Config(), sim::SimRobot::Clock::Stepped), offset_(robot_.Now() - engine::Time::UnscaledTime()) {
    ZukiPlugin::Install(&robot_);
    step_ = engine::FrameLoop::AddHook(engine::FramePhase::Physics, [this] { CatchUp(); });
    link_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, LinkFrame::Run);
  }
  ~SteppedRobot() {
    step_ = {};
    link_ = {};
    ZukiPlugin::Install(nullptr);
    MainThreadRunner::Clear();
  }
  SteppedRobot(const SteppedRobot&) = delete;
  SteppedRobot& operator=(const SteppedRobot&) = delete;

  sim::SimRobot& robot() { return robot_; }

  // Connects with the app's handshake, in frames; false when the robot never answered it.
  bool Connect() {
    ZukiPlugin::ConnectDevice(robot_.config().identifier);
    if (!FramesUntil([this] { return robot_.Ready(); })) return false;
    ZukiInterface::SetApplication(1);
    ZukiInterface::SendTime();
    ZukiInterface::RequestFirmwareVersion();
    ZukiInterface::RequestBattery();
    ZukiInterface::RequestZukiConfiguration();
    return FramesUntil([] { return ZukiInterface::configInt() != 0; });
  }

  // A rest of `seconds` for the RestingLoop: the robot's clock moves on, up to its first report.
  double Rest(double seconds) {
    const double start = robot_.Now(), end = start + seconds;
    for (int i = 0; i < 10000 && MainThreadRunner::Pending() == 0; ++i) {
      const double due = std::min(robot_.NextDue(), end);
      robot_.Step(std::max(0.0, due - robot_.Now()));
      if (due >= end) break;
    }
    return MainThreadRunner::Pending() > 0 ? robot_.Now() - start : seconds;
  }
  RestFunction Rests() {
    return [this](double seconds) { return Rest(seconds); };
  }

private:
  static sim::SimConfig Config() {
    sim::SimConfig config;
    config.keptRecords = sim::SimConfig::kLongRunRecords;  // as the app makes it
    return config;
  }
  // The robot's clock keeps up with the frames'.
  void CatchUp() {
    const double behind = engine::Time::UnscaledTime() + offset_ - robot_.Now();
    if (behind > 0) robot_.Step(behind);
  }
  // Frames until `done` holds (at most ten simulated seconds).
  template <class Done>
  static bool FramesUntil(Done&& done) {
    for (int i = 0; i < 600 && !done(); ++i) engine::FrameLoop::Step(1.0 / 60);
    return done();
  }

  sim::SimRobot robot_;
  double offset_;  // the robot's clock less the frames' unscaled time
  engine::Subscription step_, link_;
};

}  // namespace benchsupport
