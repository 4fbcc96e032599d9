// Reconnection after a lost link, against the simulated robot: the banner, the search for the
// last robot, the handshake again, the restart of a running program, and the time-out; also for
// a robot program over loopback TCP that goes away, for good or for a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "HubFixture.h"
#include "support/TcpRobotProgram.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/IRunningProgram.h"
#include "sim/SimTcpServer.h"

namespace apptest {
namespace {

// A state-machine editor as far as the reconnection sees it.
class FakeEditor : public engine::Component, public IRunningProgram {
public:
  bool running = false;
  std::vector<bool> toggles;  // the value of `running` after each toggle
  bool run() const override { return running; }
  void ToggleRun() override {
    running = !running;
    toggles.push_back(running);
  }
};

constexpr const char* kLost = "<b>Your robot was disconnected</b>\nMake sure the main block is ON.";
constexpr const char* kBack = "<b>Connected again</b>\nYour robot is back.";

class Reconnect : public HubTest {
protected:
  int SentAppMode() const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == 0x20 && f.body == std::vector<std::uint8_t>{1};
    return n;
  }
};

TEST_F(Reconnect, LostLinkIsAnnouncedOnceAndTheRobotComesBack) {
  auto& hub = ConnectedHub();
  const int modes = SentAppMode();
  engine::LogCapture log;
  robot()->DropLink(2.0);
  Frames(2);
  ASSERT_EQ(Banners().size(), 1u);
  EXPECT_EQ(Banners()[0], kLost);
  EXPECT_TRUE(log.Contains("trying to reconnect"));
  EXPECT_TRUE(Reconnection()->reconnecting());
  ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 10));
  Frames(8);
  EXPECT_TRUE(log.Contains("reconnected!"));
  EXPECT_TRUE(log.Contains("found: sim-0001"));
  EXPECT_EQ(SentAppMode(), modes + 1);  // the handshake once more, not twice
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
  // The banner about the loss has turned into a short "connected again", which goes by itself.
  Seconds(0.6);
  EXPECT_EQ(std::ranges::count(Banners(), std::string(kLost)), 0);
  EXPECT_EQ(std::ranges::count(Banners(), std::string(kBack)), 1);
  Seconds(3);
  EXPECT_TRUE(Banners().empty());
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

TEST_F(Reconnect, RobotBackAfterNineteenSecondsIsReconnected) {
  auto& hub = ConnectedHub();
  robot()->DropLink(19.0);
  Frames(2);
  ASSERT_TRUE(Reconnection()->reconnecting());
  ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 25));
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
}

TEST_F(Reconnect, RobotAwayPastTheTimeoutLeavesTheHubDisconnected) {
  auto& hub = ConnectedHub();
  engine::LogCapture log;
  robot()->DropLink(-1);
  Frames(2);
  const double deadline = Reconnection()->deadline();
  while (engine::Time::FrameTime() <= deadline) Frames(1);
  EXPECT_TRUE(log.Contains("reconnection timeout"));
  EXPECT_FALSE(Reconnection()->reconnecting());
  EXPECT_FALSE(Reconnection()->enabled());
  EXPECT_TRUE(Manager()->enabled());
  EXPECT_TRUE(hub.view().disconnectedScreen->activeSelf());
  EXPECT_FALSE(hub.view().connectedScreen->activeSelf());
  Seconds(1);
  EXPECT_TRUE(Banners().empty()) << "the list is back: the banner about the loss has gone";
}

TEST_F(Reconnect, RunningProgramIsRestartedAndAStoppedOneStaysStopped) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running);
    TearDown();
    SetUp();
    auto* editorObject = engine::GameObject::Create("Editor");
    engine::DontDestroyOnLoad(editorObject);  // stays while the hub's screen loads
    auto* editor = editorObject->AddComponent<FakeEditor>();
    editor->running = running;
    ConnectedHub();
    robot()->DropLink(1.0);
    ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 0; }));
    ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 10));
    const std::vector<bool> expected = running ? std::vector<bool>{false, true} : std::vector<bool>{};
    EXPECT_EQ(editor->toggles, expected);
  }
}

TEST_F(Reconnect, DisabledComponentIgnoresADrop) {
  ConnectedHub();
  Reconnection()->SetEnabled(false);
  engine::LogCapture log;
  robot()->DropLink(-1);
  Frames(4);
  EXPECT_TRUE(Banners().empty());
  EXPECT_FALSE(log.Contains("trying to reconnect"));
  EXPECT_FALSE(Reconnection()->reconnecting());
}

TEST_F(Reconnect, FailedAttemptRestartsTheSearchWithoutASecondBanner) {
  ConnectedHub();
  robot()->FailConnects(1);
  robot()->DropLink(1.0);
  Frames(2);
  ASSERT_TRUE(Reconnection()->reconnecting());
  ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 10));
  EXPECT_EQ(std::ranges::count(Banners(), std::string(kBack)), 1);  // one loss, told once, back once
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
}

TEST_F(Reconnect, PendingReconnectionEndedByTheUserSendsNoSecondHandshake) {
  auto& hub = ConnectedHub();
  robot()->DropLink(1.0);
  Frames(2);
  ASSERT_TRUE(Reconnection()->reconnecting());
  hub.Disconnect();  // the child gives up and connects from the list
  ZukiPlugin::StopScan();
  const int modes = SentAppMode();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }, 5));
  Row("sim-0001")->Connect();
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  Frames(4);
  EXPECT_EQ(SentAppMode(), modes + 1);
  EXPECT_FALSE(Reconnection()->reconnecting());
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
}

// The hub on a robot program reached over loopback TCP. Its frames are paced in real time, since
// the backend's thread and the robot program run on the real clock.
class ReconnectOverTcp : public testsupport::WithTcpRobotProgram<HubTest> {
protected:
  void SetUp() override {
    WithTcpRobotProgram::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram(0, QuickRobot().modules));
    InstallBackend();
  }
  VuDoziv& ConnectedTcpHub() {
    auto& hub = OpenHub();
    const std::string id = backend_->Identifier();
    EXPECT_TRUE(RunUntilReal([&] { return Row(id) != nullptr; }));
    if (auto* row = Row(id)) row->Connect();
    EXPECT_TRUE(RunUntilReal([] { return !Manager()->enabled(); }));
    Frames(4);
    return hub;
  }
};

TEST_F(ReconnectOverTcp, ProgramGoneFallsBackToTheListWhenTheTimeIsUp) {
  auto& hub = ConnectedTcpHub();
  ASSERT_TRUE(hub.view().connectedScreen->activeSelf());
  Reconnection()->SetTimeout(1.5f);
  engine::LogCapture log;
  server_.reset();
  ASSERT_TRUE(RunUntilReal([] { return Reconnection()->reconnecting(); }));
  const double deadline = Reconnection()->deadline();
  ASSERT_TRUE(RunUntilReal([] { return !Reconnection()->reconnecting(); }));
  EXPECT_TRUE(log.Contains("reconnection timeout"));
  EXPECT_LE(engine::Time::FrameTime(), deadline + 2 * kFrameSeconds);  // no refused attempt moved it
  EXPECT_FALSE(log.ContainsPrefix("found: "));
  EXPECT_TRUE(hub.view().disconnectedScreen->activeSelf());
  EXPECT_TRUE(Manager()->enabled());
}

TEST_F(ReconnectOverTcp, ProgramBackWithinTheTimeIsReconnected) {
  auto& hub = ConnectedTcpHub();
  Reconnection()->SetTimeout(3.0f);
  engine::LogCapture log;
  server_.reset();
  ASSERT_TRUE(RunUntilReal([] { return Reconnection()->reconnecting(); }));
  RunUntilReal([] { return false; }, 0.5);
  StartProgram(port_, QuickRobot().modules);
  ASSERT_TRUE(RunUntilReal([] { return !Reconnection()->reconnecting(); }));
  EXPECT_TRUE(log.Contains("reconnected!"));
  EXPECT_FALSE(log.Contains("reconnection timeout"));
  // The new robot program gets the handshake and completes it.
  ASSERT_TRUE(RunUntilReal([this] { return server_->Robot().Received().size() >= 5; }));
  EXPECT_EQ(server_->Robot().Received().front().command, 0x20);
  EXPECT_EQ(server_->Robot().ErrorCount(), 0);
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
}

}  // namespace
}  // namespace apptest
