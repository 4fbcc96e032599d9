#pragma once
// The simulated robot behind the real link: a stepped robot installed as the plug-in backend,
// and frame stepping with the engine's clock (1/64 s per frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;
constexpr double kFrame = 1.0 / 64;

inline std::string Hex(const Bytes& bytes) { return engine::HexJoin(bytes, " "); }

class SimLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Time::Reset();
    ZukiPlugin::Reset();
    ZukiInterface::ResetState();
    ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
    MainThreadRunner::Clear();
  }
  void TearDown() override {
    ZukiPlugin::Reset();
    robot_.reset();
    ZukiInterface::ResetState();
  }

  // Makes the robot (stepped) and installs it.
  sim::SimRobot& MakeRobot(sim::SimConfig config = {}) {
    robot_ = std::make_unique<sim::SimRobot>(std::move(config), sim::SimRobot::Clock::Stepped);
    ZukiPlugin::Install(robot_.get());
    return *robot_;
  }

  // Runs frames of 1/64 s: the robot's time, then the app's main-thread pass.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Time::BeginFrame(kFrame);
      robot_->Step(kFrame);
      MainThreadRunner::RunPass();
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

  // Connects and runs the handshake the connection screen sends; true once configured.
  bool Connect() {
    int configured = 0;
    auto ready = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([] {
      ZukiInterface::SetApplication(1);
      ZukiInterface::SendTime();
      ZukiInterface::RequestFirmwareVersion();
      ZukiInterface::RequestBattery();
      ZukiInterface::RequestZukiConfiguration();
    });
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

  std::unique_ptr<sim::SimRobot> robot_;
  std::vector<std::string> dispatched_;
  engine::Subscription dispatch_;
};

}  // namespace simtest
