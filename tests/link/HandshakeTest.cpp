// The connect handshake against the simulated robot running on its own thread, in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Handshake : public ::testing::Test {
protected:
  void SetUp() override {
    ZukiPlugin::Reset();
    ZukiInterface::ResetState();
    ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
    MainThreadRunner::Clear();
  }
  void TearDown() override {
    ZukiPlugin::Reset();  // stops the robot's thread before the queue is dropped
    ZukiInterface::ResetState();
  }
  // Runs the main thread's passes until `done` holds; false after 10 s of real time.
  static bool RunUntil(const std::function<bool()>& done) {
    const double deadline = engine::RealTime::SinceStartup() + 10.0;
    while (!done()) {
      if (engine::RealTime::SinceStartup() > deadline) return false;
      MainThreadRunner::RunPass();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

std::string FindingsText(const sim::SimRobot& robot) {
  std::string out;
  for (const auto& f : robot.Findings()) out += engine::HexNumber(f.command) + " " + f.rule + "\n";
  return out;
}

}  // namespace

TEST_F(Handshake, ConnectsAndConfiguresAgainstTheRealTimeRobot) {
  struct Case {
    int generation;
    const char* version;
    std::int64_t configInt;
    bool zuki2, zuki3;
  } cases[] = {{3, "3.1.9", 0x943, true, true}, {2, "2.5.9", 0x943, true, false}, {1, "1.3.0", 0x943, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.generation);
    SetUp();
    sim::SimConfig config;
    config.generation = c.generation;
    config.connectStep = 0.01;
    config.timeRequestAfterHandshake = 0.05;
    config.timeAnswerWithin = 0.1;
    sim::SimRobot robot(config, sim::SimRobot::Clock::RealTime);
    ZukiPlugin::Install(&robot);

    std::vector<std::string> order;
    bool configured = false, timeAsked = false;
    auto ready = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([&] {
      order.push_back("ready");
      ZukiInterface::SetApplication(1);
      ZukiInterface::SendTime();
      ZukiInterface::RequestFirmwareVersion();
      ZukiInterface::RequestBattery();
      ZukiInterface::RequestZukiConfiguration();
    });
    auto state = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { order.push_back("state " + std::to_string(s)); });
    auto version = ZukiInterface::FirmwareVersionEvent.Subscribe([&](const std::string& v) { order.push_back("version " + v); });
    auto battery = ZukiInterface::BatteryEvent.Subscribe([&](std::uint8_t, std::uint8_t) { order.push_back("battery"); });
    auto configEvent = ZukiInterface::ZukiConfigurationEvent.Subscribe([&](const Bytes&) {
      order.push_back("config");
      configured = true;
    });
    auto command = ZukiInterface::CommandEvent.Subscribe([&](std::uint8_t cmd, const Bytes&) { timeAsked |= cmd == 0x05; });

    bool discovered = false;
    auto found = ZukiPlugin::DeviceDiscoveredEvent.Subscribe([&](const std::string& id, const std::string& name, int) {
      if (id == "sim-0001" && name == "ZW_SimRobot") discovered = true;
    });
    ZukiPlugin::StartScan();
    ASSERT_TRUE(RunUntil([&] { return discovered; }));
    ZukiPlugin::StopScan();
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(RunUntil([&] { return configured; }));
    // The robot's own time request comes after the handshake and is answered at once.
    ASSERT_TRUE(RunUntil([&] { return timeAsked && robot.LastTime().has_value() && robot.Received().size() >= 6; }));
    const double asked = robot.Now();
    ASSERT_TRUE(RunUntil([&] { return robot.Now() > asked + 0.2; }));  // past the robot's deadline for the answer

    EXPECT_EQ(order, (std::vector<std::string>{"state 1", "state 2", "ready", "version " + std::string(c.version),
                                               "battery", "config"}));
    EXPECT_EQ(ZukiPlugin::LastName(), "SimRobot");
    EXPECT_EQ(ZukiInterface::firmwareVersion(), c.version);
    EXPECT_EQ(ZukiInterface::configInt(), c.configInt);
    EXPECT_EQ(ZukiInterface::Zuki_2(), c.zuki2);
    EXPECT_EQ(ZukiInterface::Zuki_3(), c.zuki3);
    EXPECT_EQ(ZukiInterface::batteryCapacity(), 80);
    EXPECT_EQ(robot.LongMessageCalls(), c.generation == 1 ? 1 : 0);
    EXPECT_TRUE(robot.Findings().empty()) << FindingsText(robot);
    ZukiPlugin::Reset();
  }
}
