// A robot over Wi-Fi as the child finds it: the connection page's Wi-Fi section lists the robot
// that announces itself on the datagram link (loopback only, never a broadcast) and connects it
// with a tap; the robot's reports then arrive over that link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "HubFixture.h"
#include "app/NetworkRows.h"
#include "engine/core/Time.h"
#include "engine/net/DatagramHost.h"
#include "link/ZukiNetwork.h"
#include "sim/SimWiFiLink.h"
#include "ui/kit/FitText.h"
#include "support/TapTargets.h"

namespace apptest {
namespace {

using ::testing::IsEmpty;

class WiFiRobotTest : public HubStyleTest {
protected:
  void SetUp() override {
    HubStyleTest::SetUp();
    // The transport's timers (resends, time-outs) follow the frame clock.
    engine::RealTime::SetSource([this] { return now_; });
    clock.BeforeEachFrame([this](double dt) {
      now_ += dt;
      if (link_) link_->Step(dt);
    });
    // The app's receiver on loopback, created at start-up as the app does.
    ZukiNetwork::bindAddress = "127.0.0.1";
    ZukiNetwork::port = 0;
    network_ = engine::GameObject::Create("ZukiNetwork")->AddComponent<ZukiNetwork>();
    ASSERT_NE(network_->LocalPort(), 0);
  }
  void TearDown() override {
    HubStyleTest::TearDown();
    link_.reset();
  }
  // The simulated robot with its Wi-Fi side announcing itself to the app's receiver.
  sim::SimWiFiLink& WiFiRobot(sim::SimConfig config = testsupport::QuickRobot()) {
    auto& robot = MakeRobot(std::move(config));
    link_ = std::make_unique<sim::SimWiFiLink>(
        robot, sim::SimWiFiDef{.appPort = network_->LocalPort(),
                               .credentials = {ZukiNetwork::BroadcastKey, ZukiNetwork::BroadcastVersion, ZukiNetwork::BroadcastSubVersion}});
    EXPECT_TRUE(link_->Open());
    return *link_;
  }
  static WiFiRobotList* List() { return engine::Scene::FindObjectOfType<WiFiRobotList>(true); }
  static ConnectionButtonNetwork* WiFiRow(int port) {
    auto* list = List();
    for (auto& r : list ? list->rows() : std::vector<engine::Ref<ConnectionButtonNetwork>>{})
      if (r.Get() && r->port == port) return r.Get();
    return nullptr;
  }
  // The spinner's picture turns over a few frames and stays in its place.
  void ExpectTurning(engine::GameObject* spinner) {
    const float before = spinner->transform().localEulerZ();
    const engine::Vector2 at = CentreOf(spinner);
    Seconds(0.25);
    EXPECT_NE(spinner->transform().localEulerZ(), before);
    EXPECT_NEAR(CentreOf(spinner).x, at.x, 0.5f);
    EXPECT_NEAR(CentreOf(spinner).y, at.y, 0.5f);
  }
  static std::string StatusOf(ConnectionButtonNetwork* row) { return row && row->status ? row->status->text() : "?"; }
  // The status is drawn whole, at a readable size.
  void ExpectWholeStatus(ConnectionButtonNetwork* row) {
    Frames(2);
    auto* fit = row->status->gameObject()->GetComponent<kit::FitText>();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(row->status->text(), fit->source()) << "the status is cut";
    EXPECT_GE(row->status->fontSize(), fit->def().smallestSize);
  }
  static bool OnTheRobotList() {
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    return hub && hub->view().disconnectedScreen->activeInHierarchy() && !hub->view().connectedScreen->activeInHierarchy();
  }

  double now_ = 100.0;
  ZukiNetwork* network_ = nullptr;
  std::unique_ptr<sim::SimWiFiLink> link_;
};

TEST_P(WiFiRobotTest, AnnouncedRobotIsListedAndConnectedWithATap) {
  auto& link = WiFiRobot();
  OpenHub();
  ASSERT_TRUE(RunUntil([&] { return WiFiRow(link.LocalPort()) != nullptr; }));
  auto* row = WiFiRow(link.LocalPort());
  EXPECT_EQ(row->address, "127.0.0.1");
  // The section names the network this device is on.
  ASSERT_NE(Find("Ssid"), nullptr);
  EXPECT_EQ(Find("Ssid")->GetComponent<engine::Text>()->text(), "HomeNet");
  // Announced again and again, the robot keeps one row.
  Seconds(2.5);
  EXPECT_EQ(List()->rows().size(), 1u);
  EXPECT_THAT(testsupport::TapTargetViolations(), IsEmpty());
  Screenshot("wifi-robot-found");

  Tap(row->gameObject());
  EXPECT_FALSE(row->button->activeSelf());
  EXPECT_TRUE(row->spinner->activeSelf());  // while the link comes up
  // The link carries only the robot's reports: the row says so, and claims no connection the
  // robot could be driven over (the page stays the robot list, the robot page is not offered).
  ASSERT_TRUE(RunUntil([&] { return link.Connected() && StatusOf(row) == "Reports only"; }));
  EXPECT_FALSE(row->spinner->activeSelf());
  ExpectWholeStatus(row);
  EXPECT_TRUE(OnTheRobotList());
  // The robot's battery report came over the datagram link, not the plug-in.
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  ASSERT_TRUE(RunUntil([] { return ZukiInterface::batteryCapacity() == 80; }));
  robot()->SetBattery(64, 2);
  ASSERT_TRUE(RunUntil([] { return ZukiInterface::batteryCapacity() == 64 && ZukiInterface::batteryMode() == 2; }));
  Screenshot("wifi-robot-connected");
  Seconds(1);
  EXPECT_TRUE(OnTheRobotList()) << "the robot's reports make no Bluetooth connection";
  SetLanguage(Zukiworks::Localization::Language::German);
  row->RefreshConnectionState(2);
  EXPECT_EQ(StatusOf(row), "Nur Meldungen");
  ExpectWholeStatus(row);
  Screenshot("wifi-robot-connected-de");

  // The robot goes away: the row offers its control again.
  link.peer().Disconnect();
  ASSERT_TRUE(RunUntil([&] { return row->button->activeSelf(); }, 8));
  EXPECT_EQ(StatusOf(row), "");
}

TEST_P(WiFiRobotTest, ConfiguredRobotIsListedBeforeItAnnouncesAndNobodyAnswers) {
  // A Wi-Fi robot named in the settings that is not there: the tap gives up after the transport's
  // time-out and the row offers its control again.
  WiFiRobotList::configuredAddress = "127.0.0.1";
  WiFiRobotList::configuredPort = 9;  // the discard port: nothing answers on loopback
  MakeRobot();
  OpenHub();
  auto* row = WiFiRow(9);
  ASSERT_NE(row, nullptr);
  Tap(row->gameObject());
  ASSERT_TRUE(row->spinner->activeSelf());
  ExpectTurning(row->spinner.Get());
  ASSERT_TRUE(RunUntil([&] { return row->button->activeSelf(); }, 10));
  EXPECT_FALSE(row->spinner->activeSelf());

  // A Bluetooth row that is connecting turns its spinner too (the robot refuses the first try).
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  robot()->FailConnects(1);
  Tap(Row("sim-0001")->gameObject());
  ASSERT_TRUE(Row("sim-0001")->view().spinner->activeSelf());
  ExpectTurning(Row("sim-0001")->view().spinner.Get());

  // Connecting the robot over Bluetooth leaves the page: the scan stops; the configured row stays.
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  EXPECT_EQ(List()->rows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Styles, WiFiRobotTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

// Another program holds the port the app listens on for Wi-Fi robots (a small program of the
// test's own, on loopback): the page says that robots on Wi-Fi cannot be found, and why, and that
// the listed robots still connect.
class WiFiPortTakenTest : public HubStyleTest {
protected:
  void SetUp() override {
    HubStyleTest::SetUp();
    taker_ = engine::DatagramHost::Open({.bindAddress = "127.0.0.1"});
    ASSERT_NE(taker_, nullptr);
    ZukiNetwork::bindAddress = "127.0.0.1";
    ZukiNetwork::port = taker_->LocalPort();
    network_ = engine::GameObject::Create("ZukiNetwork")->AddComponent<ZukiNetwork>();
  }
  std::unique_ptr<engine::DatagramHost> taker_;
  ZukiNetwork* network_ = nullptr;
};

TEST_P(WiFiPortTakenTest, ThePageSaysWhyWiFiRobotsAreNotHeard) {
  ASSERT_EQ(network_->hostError(), engine::DatagramOpenError::PortTaken);
  MakeRobot();
  OpenHub();
  auto* note = Find("WiFiDeaf");
  ASSERT_NE(note, nullptr) << "the Wi-Fi section says it hears nothing";
  EXPECT_EQ(note->GetComponent<engine::Text>()->text(),
            "Robots on Wi-Fi cannot be found: another program is using the app's Wi-Fi port. Robots in the list still connect.");
  // The Bluetooth robot is still listed and the note takes none of its room.
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  EXPECT_THAT(testsupport::TapTargetViolations(), IsEmpty());
  Screenshot("wifi-port-taken");
  SetLanguage(Zukiworks::Localization::Language::German);
  OpenHub();
  ASSERT_NE(Find("WiFiDeaf"), nullptr);
  EXPECT_EQ(Find("WiFiDeaf")->GetComponent<engine::Text>()->text(),
            "Roboter im WLAN werden nicht gefunden: Ein anderes Programm benutzt den WLAN-Port der App. Roboter aus der Liste verbinden sich trotzdem.");
  Screenshot("wifi-port-taken-de");
  // ... and a tap on the listed robot connects it, as the note says.
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  Tap(Row("sim-0001")->gameObject());
  EXPECT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 2 && ZukiInterface::batteryCapacity() == 80; }));
}

INSTANTIATE_TEST_SUITE_P(Styles, WiFiPortTakenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace apptest
