// The connect handshake against the simulated robot running on its own thread in real time,
// in-process and over the loopback TCP backend.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/StaticState.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"
#include "sim/SimTcpServer.h"
#include "support/RealTimeRobot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::FindingsText;
using testsupport::RunUntil;

sim::SimConfig QuickRobot(int generation) {
  sim::SimConfig config;
  config.generation = generation;
  config.connectStep = 0.01;
  config.timeRequestAfterHandshake = 0.05;
  // Generous: the test's main thread competes with every other test process for the CPU.
  config.timeAnswerWithin = 1.0;
  return config;
}

class Handshake : public ::testing::Test {
protected:
  void TearDown() override {
    engine::StaticState::ResetAll();  // stops the backend's thread before the queue is dropped
  }

  // Scans for `identifier`, connects, runs the connection screen's handshake and waits for the
  // robot's own time request to be answered. Returns the app's events in order.
  std::vector<std::string> ConnectAndHandshake(const std::string& identifier, const sim::SimRobot& robot) {
    std::vector<std::string> order;
    bool configured = false, timeAsked = false, discovered = false;
    auto found = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
        [&](const std::string& id, const std::string&, int) { discovered |= id == identifier; });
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

    ZukiPlugin::StartScan();
    EXPECT_TRUE(RunUntil([&] { return discovered; }));
    ZukiPlugin::StopScan();
    ZukiPlugin::ConnectDevice(identifier);
    EXPECT_TRUE(RunUntil([&] { return configured; }));
    EXPECT_TRUE(RunUntil([&] { return timeAsked && robot.Received().size() >= 6; }));
    const double asked = robot.Now();
    EXPECT_TRUE(RunUntil([&] { return robot.Now() > asked + 1.1; }));  // past the robot's deadline for the answer
    return order;
  }
};

}  // namespace

TEST_F(Handshake, ConnectsAndConfiguresAgainstTheRealTimeRobot) {
  struct Case {
    int generation;
    const char* version;
    bool zuki2, zuki3;
  } cases[] = {{3, "3.1.9", true, true}, {2, "2.5.9", true, false}, {1, "1.3.0", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.generation);
    SetUp();
    sim::SimRobot robot(QuickRobot(c.generation), sim::SimRobot::Clock::RealTime);
    ZukiPlugin::Install(&robot);
    const auto order = ConnectAndHandshake("sim-0001", robot);
    EXPECT_EQ(order, (std::vector<std::string>{"state 1", "state 2", "ready", "version " + std::string(c.version),
                                               "battery", "config"}));
    EXPECT_EQ(ZukiPlugin::LastName(), "SimRobot");
    EXPECT_EQ(ZukiInterface::firmwareVersion(), c.version);
    EXPECT_EQ(ZukiInterface::configInt(), 0x943);  // motors 0 and 1, an LED, the matrix, a button
    EXPECT_EQ(ZukiInterface::Zuki_2(), c.zuki2);
    EXPECT_EQ(ZukiInterface::Zuki_3(), c.zuki3);
    EXPECT_EQ(ZukiInterface::batteryCapacity(), 80);
    ASSERT_TRUE(robot.LastTime().has_value());
    EXPECT_EQ(robot.LongMessageCalls(), c.generation == 1 ? 1 : 0);
    EXPECT_TRUE(robot.Findings().empty()) << FindingsText(robot);
    ZukiPlugin::Reset();
  }
}

TEST_F(Handshake, RunsOverTheLoopbackTcpBackend) {
  sim::SimTcpServer server(QuickRobot(3), "127.0.0.1", 0);
  ASSERT_TRUE(server.Listening());
  engine::TcpPluginBackend::Settings settings;
  settings.port = server.Port();
  settings.name = "Remote";
  engine::TcpPluginBackend backend(settings);
  ZukiPlugin::Install(&backend);
  const auto order = ConnectAndHandshake(backend.Identifier(), server.Robot());
  EXPECT_EQ(order, (std::vector<std::string>{"state 1", "state 2", "ready", "version 3.1.9", "battery", "config"}));
  EXPECT_EQ(ZukiPlugin::LastName(), "Remote");
  EXPECT_EQ(ZukiInterface::configInt(), 0x943);

  // An action runs on the remote robot and its answer comes back; transmit reports count up.
  std::vector<int> answers, transmitted;
  auto a = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t) { answers.push_back(id); });
  auto t = ZukiPlugin::DataTransmittedEvent.Subscribe([&](int c) { transmitted.push_back(c); });
  const int counter = ZukiInterface::SendCommand(0xA2, {9, 0, 255, 0, 0, 0, 50, 0});  // LED for 50 ms
  EXPECT_TRUE(RunUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<int>{9}));
  EXPECT_EQ(transmitted, (std::vector<int>{counter}));
  EXPECT_TRUE(server.Robot().Findings().empty()) << FindingsText(server.Robot());

  // The robot's program going away is a lost link.
  server.Stop();
  EXPECT_TRUE(RunUntil([] { return ZukiPlugin::connectionState == 0; }));
  ZukiPlugin::Reset();
}

TEST_F(Handshake, TcpConnectWithoutARobotFails) {
  engine::TcpSocket probe = engine::TcpSocket::Listen("127.0.0.1", 0);
  const int port = probe.LocalPort();
  probe.Close();  // nobody listens there now
  engine::TcpPluginBackend::Settings settings;
  settings.port = port;
  engine::TcpPluginBackend backend(settings);
  ZukiPlugin::Install(&backend);
  std::vector<int> states;
  auto s = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int v) { states.push_back(v); });
  ZukiPlugin::ConnectDevice(backend.Identifier());
  EXPECT_TRUE(RunUntil([&] { return states.size() == 2; }));
  EXPECT_EQ(states, (std::vector<int>{1, 0}));
  ZukiPlugin::Reset();
}
