// The connection page against the simulated robot: the list, the tap, retries and the handshake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "HubFixture.h"
#include "app/NetworkRows.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "link/MainThreadRunner.h"

namespace apptest {
namespace {

std::string RowName(ConnectionButton* row) {
  auto* t = row->gameObject()->GetComponentInChildren<engine::Text>(true);
  return t ? t->text() : "";
}

using ConnectionPage = HubTest;

TEST_F(ConnectionPage, ConnectRoadFromScanToConnectedFace) {
  MakeRobot();
  auto& hub = OpenHub();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  auto* row = Row("sim-0001");
  EXPECT_EQ(RowName(row), "SimRobot");
  EXPECT_TRUE(row->zuki);
  EXPECT_TRUE(row->gameObject()->activeSelf());

  bool connected = false;
  auto s = Manager()->ZukiConnectedEvent.Subscribe([&] { connected = true; });
  row->Connect();
  ASSERT_TRUE(RunUntil([&] { return connected; }));
  Frames(4);

  // The handshake in order, after which the robot answered every request.
  std::vector<int> handshake;
  for (int c : Commands())
    if (c == 0x20 || c == 0x05 || c == 0x07 || c == 0x10 || c == 0x01) handshake.push_back(c);
  ASSERT_GE(handshake.size(), 5u);
  EXPECT_EQ(std::vector<int>(handshake.begin(), handshake.begin() + 5), (std::vector<int>{0x20, 0x05, 0x07, 0x10, 0x01}));
  EXPECT_EQ(robot()->ErrorCount(), 0) << [&] { std::string s; for (auto& f : robot()->Findings()) s += std::to_string(f.command) + " " + f.rule + "\n"; return s; }();

  EXPECT_FALSE(Manager()->enabled());
  EXPECT_TRUE(Reconnection()->enabled());
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
  EXPECT_FALSE(hub.view().disconnectedScreen->activeSelf());
  EXPECT_EQ(hub.view().name->text(), "SimRobot");
  EXPECT_EQ(hub.view().batteryText->text(), "80%");
  EXPECT_EQ(hub.view().blocks->text(), "5");
  EXPECT_EQ(hub.view().loudnessSlider->value(), 5);
  EXPECT_TRUE(Manager()->buttons.empty());  // rows go with the disabled page
  EXPECT_EQ(engine::Preferences::GetInt("old_zuki", 0), 0);
}

// The window's own loop (FrameLoop::RunRealTime) on a clock that only its rests move on. A rest
// steps the simulated robot until it queues work for the main thread, which ends the rest as the
// robot's thread wakes the window.
class RestingWindow {
public:
  explicit RestingWindow(sim::SimRobot& robot) : robot_(robot), now_(engine::RealTime::SinceStartup()) {
    engine::RealTime::SetSource([this] { return now_; });
    engine::FrameLoop::SetWait([this](double seconds) { return Rest(seconds); });
    engine::FrameDemand::SetRests(true);
  }
  ~RestingWindow() {
    engine::FrameDemand::SetRests(false);
    engine::FrameLoop::SetWait(nullptr);
    engine::RealTime::SetSource(nullptr);
  }
  RestingWindow(const RestingWindow&) = delete;
  RestingWindow& operator=(const RestingWindow&) = delete;

  // The frames that ran in `seconds`.
  std::int64_t Run(double seconds) { return engine::FrameLoop::RunRealTime(seconds); }

private:
  // True when woken before `seconds` were over.
  bool Rest(double seconds) {
    double left = seconds;
    for (int i = 0; i < 10000 && left > 0 && MainThreadRunner::Pending() == 0; ++i) {
      const double step = std::clamp(robot_.NextDue() - robot_.Now(), 0.0, left);
      robot_.Step(step);
      now_ += step;
      left -= step;
    }
    return left > 0;
  }
  sim::SimRobot& robot_;
  double now_;
};

TEST_F(ConnectionPage, TheRobotsRepeatedAdvertsWakeNoFrameAndKeepItsRow) {
  auto& robot = MakeRobot();
  OpenHub();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  Seconds(2);  // the hub's first panels settle
  RestingWindow window(robot);
  // Forty seconds of the robot and two other devices advertising every 0.3 s: about 130 adverts
  // each. A frame a second stays, the scan's check for silence.
  EXPECT_LE(window.Run(40), 45);
  ASSERT_NE(Row("sim-0001"), nullptr);
  EXPECT_GE(Row("sim-0001")->time, engine::Time::FrameTime() - 1.5);
  EXPECT_EQ(RowName(Row("sim-0001")), "SimRobot");
  // Switched off for longer than a silent robot is listed, it leaves; heard again, it is back.
  robot.DropLink(35);
  window.Run(32);
  EXPECT_EQ(Row("sim-0001"), nullptr);
  window.Run(5);
  ASSERT_NE(Row("sim-0001"), nullptr);
  EXPECT_TRUE(Row("sim-0001")->gameObject()->activeSelf());
}

TEST_F(ConnectionPage, FirstGenerationRobotIsRemembered) {
  MakeRobot(QuickRobot(1));
  OpenHub();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  Row("sim-0001")->Connect();
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  EXPECT_EQ(engine::Preferences::GetInt("old_zuki", 0), 1);
}

TEST_F(ConnectionPage, ThreeFailedAttemptsThenTheControlComesBack) {
  auto& robot = MakeRobot();
  OpenHub();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  robot.FailConnects(3);
  auto* row = Row("sim-0001");
  int requests = 0;
  // Each connect request shows up as a state change to 1 from the robot.
  auto s = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int state) { requests += state == 1; });
  row->Connect();
  EXPECT_FALSE(row->view().button->activeSelf());
  EXPECT_TRUE(row->view().spinner->activeSelf());
  Seconds(5);
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  EXPECT_TRUE(row->view().button->activeSelf());
  EXPECT_FALSE(row->view().spinner->activeSelf());
  EXPECT_TRUE(Manager()->enabled());
}

// Rows made by hand reports: names, hiding, the signal colours and expiry.
class DeviceRows : public HubTest {
protected:
  void SetUp() override {
    HubTest::SetUp();
    OpenHub();
  }
};

TEST_F(DeviceRows, NamesAreMarkedAndShortened) {
  struct Case {
    const char* advertised;
    const char* shown;
    bool robot;
  };
  const Case cases[] = {
      {"ZW_Abcde", "Abcde", true},
      {"zw_Abcde", "zw_Abcde", false},
      {"ZWAbcde", "ZWAbcde", false},
      {"ZW_ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP...", true},
      {"ZW_ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", true},
      {"", "<Unknown>", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.advertised);
    const std::string id = "dev" + std::to_string(n++);
    Manager()->AddDevice(id, c.advertised, -40);
    auto* row = Row(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RowName(row), c.shown);
    EXPECT_EQ(row->zuki, c.robot);
    EXPECT_EQ(row->gameObject()->activeSelf(), c.robot);  // others hidden until all are shown
  }
  Manager()->ShowAllDevices(true);
  EXPECT_TRUE(Row("dev1")->gameObject()->activeSelf());
  Manager()->ShowAllDevices(false);
  EXPECT_FALSE(Row("dev1")->gameObject()->activeSelf());
  EXPECT_TRUE(Row("dev0")->gameObject()->activeSelf());
}

TEST_F(DeviceRows, RobotHeardFirstWithoutNameIsShownOnceNamed) {
  Manager()->AddDevice("r", "", -40);
  EXPECT_FALSE(Row("r")->gameObject()->activeSelf());
  Manager()->AddDevice("r", "ZW_Robo", -40);
  EXPECT_TRUE(Row("r")->gameObject()->activeSelf());
  EXPECT_EQ(RowName(Row("r")), "Robo");
  EXPECT_EQ(Manager()->buttons.size(), 1u);
}

TEST_F(DeviceRows, ADeviceIsLoggedOnceWhenItAppearsNotAtEveryScan) {
  engine::LogCapture log;
  for (int scan = 0; scan < 5; ++scan) {
    Manager()->AddDevice("r", "ZW_R", -40 - scan);
    Manager()->AddDevice("other", "", -70);
  }
  EXPECT_EQ(log.Count("AddDevice: r "), 1);
  EXPECT_EQ(log.Count("AddDevice: other "), 1);
  // Gone silent and heard again: it appears anew.
  const double heard = Row("r")->time;
  while (engine::Time::FrameTime() < heard + 30.0) Frames(1);
  Frames(1);
  ASSERT_EQ(Row("r"), nullptr);
  Manager()->AddDevice("r", "ZW_R", -40);
  EXPECT_EQ(log.Count("AddDevice: r "), 2);
}

TEST_F(DeviceRows, SignalColours) {
  const std::pair<int, engine::Color> cases[] = {
      {-49, {0, 1, 0, 1}}, {-50, engine::Color32{255, 235, 4, 255}.ToColor()}, {-64, engine::Color32{255, 235, 4, 255}.ToColor()}, {-65, {1, 0, 0, 1}}};
  for (auto [dbm, colour] : cases) {
    SCOPED_TRACE(dbm);
    Manager()->AddDevice("r", "ZW_R", dbm);
    EXPECT_EQ(Row("r")->view().circle->color(), colour);
    EXPECT_EQ(Row("r")->view().rssi->text(), std::to_string(dbm));
  }
}

TEST_F(DeviceRows, SilentDeviceLeavesAfterThirtySecondsAndTheSpinnerReturns) {
  Manager()->AddDevice("r", "ZW_R", -40);
  Frames(1);
  EXPECT_FALSE(Manager()->view().spinner->activeSelf());
  const double heard = Row("r")->time;
  while (engine::Time::FrameTime() + kFrameSeconds < heard + 29.9) Frames(1);
  EXPECT_NE(Row("r"), nullptr);
  while (engine::Time::FrameTime() < heard + 30.0) Frames(1);
  Frames(1);
  EXPECT_EQ(Row("r"), nullptr);
  EXPECT_TRUE(Manager()->view().spinner->activeSelf());
}

TEST_F(DeviceRows, ScanRestartsOnlyAfterMoreThanOneSilentSecond) {
  ASSERT_TRUE(Manager()->scanning);
  Manager()->AddDevice("r", "ZW_R", -40);
  const double heard = Manager()->lastDeviceFound;
  while (engine::Time::FrameTime() + kFrameSeconds <= heard + 1.0) Frames(1);
  EXPECT_EQ(Manager()->lastDeviceFound, heard);
  Frames(1);  // now past 1.0 s: stop, then start again
  EXPECT_GT(Manager()->lastDeviceFound, heard);
}

TEST_F(DeviceRows, ReportsWhileDisabledChangeNothing) {
  Manager()->SetEnabled(false);
  Manager()->AddDevice("r", "ZW_R", -40);
  EXPECT_TRUE(Manager()->buttons.empty());
  bool raised = false;
  auto s = Manager()->ZukiConnectedEvent.Subscribe([&] { raised = true; });
  Manager()->ZukiInterface_ZukiConfigurationEvent({});
  EXPECT_FALSE(raised);
}

TEST_F(DeviceRows, NoScanWhenDisabledBeforeTheQueuedStart) {
  Manager()->SetEnabled(false);
  Manager()->SetEnabled(true);
  Manager()->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(Manager()->scanning);
}

}  // namespace
}  // namespace apptest


namespace apptest {
namespace {

TEST(NetworkRow, SignalLevels) {
  // Four sprites: below -99 the weakest, from -55 the strongest, between them (rssi + 100) * 3 / 45.
  const std::pair<int, int> cases[] = {{-100, 0}, {-99, 0}, {-85, 1}, {-70, 2}, {-56, 2}, {-55, 3}, {-20, 3}};
  for (auto [rssi, level] : cases) EXPECT_EQ(Network::Level(rssi, 4), level) << rssi;
}

}  // namespace
}  // namespace apptest
