// The simulated robot served over loopback TCP, driven through the real link and the TCP backend:
// the backend's trial connections while it scans are no sessions for the robot, a rename that
// the app follows with a disconnect reaches the robot and is what the list shows next, and a
// robot that restarts ends the connection and is found again only once it is back.
#include "sim/SimTcpServer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/RealTimeRobot.h"

namespace {

using testsupport::FindingsText;
using testsupport::RunUntil;

class SimTcpServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    sim::SimConfig config;
    config.timeRequestAfterHandshake = -1;
    server_ = std::make_unique<sim::SimTcpServer>(config, "127.0.0.1", 0);
    ASSERT_TRUE(server_->Listening());
    engine::TcpPluginBackend::Settings settings;
    settings.port = server_->Port();
    settings.name = "SimRobot";
    settings.advertisingPeriodSeconds = 0.02;
    backend_ = std::make_unique<engine::TcpPluginBackend>(settings);
    ZukiPlugin::Install(backend_.get());
    found_ = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
        [this](const std::string&, const std::string& name, int) { names_.push_back(name); });
  }
  void TearDown() override {
    engine::StaticState::ResetAll();  // stops the backend's thread before it goes
    backend_.reset();
    server_.reset();
  }

  // Connects and sends the connection page's handshake; true once the robot's configuration came.
  bool Connect() {
    bool configured = false;
    auto ready = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(testsupport::SendConnectHandshake);
    auto config = ZukiInterface::ZukiConfigurationEvent.Subscribe([&](const std::vector<std::uint8_t>&) { configured = true; });
    ZukiPlugin::ConnectDevice(backend_->Identifier());
    return RunUntil([&] { return configured; });
  }
  // Scans until `count` more robots were heard; the last name heard.
  std::string Scan(std::size_t count = 1) {
    const std::size_t want = names_.size() + count;
    ZukiPlugin::StartScan();
    EXPECT_TRUE(RunUntil([&] { return names_.size() >= want; }));
    ZukiPlugin::StopScan();
    return names_.empty() ? "" : names_.back();
  }

  std::unique_ptr<sim::SimTcpServer> server_;
  std::unique_ptr<engine::TcpPluginBackend> backend_;
  std::vector<std::string> names_;
  engine::Subscription found_;
};

TEST_F(SimTcpServerTest, TrialConnectionsWhileScanningOpenNoSession) {
  engine::LogCapture log;
  sim::SimRobot& robot = server_->Robot();
  bool everConnected = false;
  ZukiPlugin::StartScan();
  EXPECT_TRUE(RunUntil([&] {
    everConnected |= robot.Connected();
    return names_.size() >= 10;
  }));
  ZukiPlugin::StopScan();
  EXPECT_FALSE(everConnected);
  EXPECT_EQ(log.Count("Simulated robot: app connected"), 0);
  EXPECT_TRUE(robot.Received().empty());
  EXPECT_TRUE(robot.Findings().empty()) << FindingsText(robot);

  ASSERT_TRUE(Connect());
  EXPECT_EQ(log.Count("Simulated robot: app connected"), 1);
  EXPECT_EQ(robot.ErrorCount(), 0) << FindingsText(robot);
}

TEST_F(SimTcpServerTest, RenameFollowedByADisconnectReachesTheRobotAndTheList) {
  sim::SimRobot& robot = server_->Robot();
  EXPECT_EQ(Scan(), "ZW_SimRobot");
  ASSERT_TRUE(Connect());
  // As the hub's rename does: the name frame, then the disconnect at once.
  ZukiInterface::SetZukiName("Robby");
  ZukiPlugin::SetLastName("Robby");
  ZukiPlugin::DisconnectDevice(true);
  EXPECT_TRUE(RunUntil([&] { return robot.Name() == "Robby" && !robot.Connected(); }, 5)) << robot.Name();
  EXPECT_EQ(robot.ErrorCount(), 0) << FindingsText(robot);

  // The list shows the new name, and so does the robot after the next connection.
  EXPECT_EQ(Scan(), "ZW_Robby");
  ASSERT_TRUE(Connect());
  EXPECT_EQ(ZukiPlugin::LastName(), "Robby");
  EXPECT_EQ(robot.Name(), "Robby");
  EXPECT_EQ(robot.ErrorCount(), 0) << FindingsText(robot);
}

// As an install does: the robot ends the link itself and is away for a while. The app sees the
// link end at once, the port refuses connections meanwhile (the list does not show the robot),
// and the robot is listed and connected again once it is back.
TEST_F(SimTcpServerTest, RobotThatRestartsEndsTheLinkAndIsFoundAgainWhenBack) {
  engine::LogCapture log;
  sim::SimRobot& robot = server_->Robot();
  ASSERT_TRUE(Connect());
  robot.DropLink(3.0);
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateDisconnected; }, 2));
  const std::size_t heard = names_.size();
  ZukiPlugin::StartScan();
  // For a second, or until the robot is back if a loaded machine kept this thread away longer:
  // a name heard while it still does not advertise is a robot listed while away.
  bool listedWhileAway = false;
  RunUntil([&] {
    const bool back = robot.Advertising();
    listedWhileAway |= !back && names_.size() > heard;
    return back;
  }, 1.0);
  EXPECT_FALSE(listedWhileAway);
  EXPECT_TRUE(RunUntil([&] { return names_.size() > heard; }, 10)) << "not listed once back";
  ZukiPlugin::StopScan();
  ASSERT_TRUE(Connect());
  EXPECT_EQ(log.Count("Simulated robot: the robot ended the link"), 1);
  EXPECT_EQ(robot.ErrorCount(), 0) << FindingsText(robot);
}

}  // namespace
