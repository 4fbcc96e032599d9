#pragma once
// The simulated robot behind the real link: a stepped robot installed as the plug-in backend,
// and the shared frame clock advancing the engine's clock only (1/64 s per frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"
#include "support/FrameClock.h"
#include "support/RealTimeRobot.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::kFrameSeconds;

inline std::string Hex(const Bytes& bytes) { return engine::HexJoin(bytes, " "); }

class SimLinkTest : public ::testing::Test {
protected:
  SimLinkTest() {
    // The clock's advance, the robot's time, then the app's main-thread pass.
    clock_.AfterEachFrame([this] {
      if (robot_) robot_->Step(kFrameSeconds);
      MainThreadRunner::RunPass();
    });
  }
  // The link lets go of the robot before it goes.
  void TearDown() override { engine::StaticState::ResetAll(); }

  // Makes the robot (stepped) and installs it.
  sim::SimRobot& MakeRobot(sim::SimConfig config = {}) {
    robot_ = std::make_unique<sim::SimRobot>(std::move(config), sim::SimRobot::Clock::Stepped);
    ZukiPlugin::Install(robot_.get());
    return *robot_;
  }

  // Runs frames of 1/64 s: the robot's time, then the app's main-thread pass.
  void Frames(int count) { clock_.Frames(count); }
  void Seconds(double seconds) { clock_.Seconds(seconds); }

  // Connects and runs the handshake the connection screen sends; true once configured.
  bool Connect() {
    int configured = 0;
    auto ready = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(testsupport::SendConnectHandshake);
    auto config = ZukiInterface::ZukiConfigurationEvent.Subscribe([&](const Bytes&) { ++configured; });
    ZukiPlugin::ConnectDevice("sim-0001");
    for (int i = 0; i < 128 && configured == 0; ++i) Frames(1);
    return configured > 0;
  }

  // Every frame dispatched to the app, as "CMD:body".
  std::vector<std::string> Dispatched() const { return dispatched_; }
  void RecordDispatch() {
    dispatch_ = ZukiInterface::CommandEvent.Subscribe(
        [this](std::uint8_t c, const Bytes& body) { dispatched_.push_back(Hex({c}) + ":" + Hex(body)); });
  }

  std::string ErrorsText() const {
    std::string out;
    for (const auto& f : robot_->Findings()) out += (f.error ? "E " : "W ") + Hex({f.command}) + " " + f.rule + "\n";
    return out;
  }

  testsupport::FrameClock clock_{testsupport::FrameClock::Frame::ClockOnly};
  std::unique_ptr<sim::SimRobot> robot_;
  std::vector<std::string> dispatched_;
  engine::Subscription dispatch_;
};

}  // namespace simtest
