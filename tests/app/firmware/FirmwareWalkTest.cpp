// A child updates an old robot from the hub, step by step, against the simulated robot: the
// main block through its access point (its address and port as the settings name them), then the
// modules with the hub's module-update switch; the same against the robot's own program over
// loopback TCP, set up with the options it is started with; and the switch with nothing behind.
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "FirmwareFixture.h"
#include "app/firmware/FirmwareUpdateModule.h"
#include "link/ZukiInterface.h"
#include "sim/SimOptions.h"
#include "support/TapTargets.h"
#include "support/TcpRobotProgram.h"

using namespace firmwaretest;
using Dialog = firmware::NewFirmwareUpdate;

namespace {

class FirmwareWalkTest : public FirmwareTest {
protected:
  void TearDown() override {
    unsetenv("ROBOKIT_ROBOT_AP_HOST");
    unsetenv("ROBOKIT_ROBOT_AP_PORT");
    FirmwareTest::TearDown();
  }
  static firmware::FirmwareUpdateModule* Modules() { return engine::Scene::FindObjectOfType<firmware::FirmwareUpdateModule>(true); }
  static std::string SwitchText() {
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    return hub ? TextOf(hub->view().moduleUpdateText) : "<no hub>";
  }
};

// The robot's own program (robokit_sim) behind loopback TCP; its frames and its install run on
// the real clock.
class FirmwareWalkOverTcp : public testsupport::WithTcpRobotProgram<FirmwareWalkTest> {
protected:
  std::vector<std::vector<std::uint8_t>> ProgramGot(std::uint8_t command) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& f : program().Received())
      if (f.command == command) out.push_back(f.body);
    return out;
  }
};

}  // namespace

TEST_F(FirmwareWalkTest, AnOldRobotIsUpdatedToTheEndMainBlockFirstThenItsModules) {
  auto config = testsupport::QuickRobot(3);
  config.version = "3.0.0";
  config.batteryCapacity = 80;
  config.batteryMode = 1;  // on battery: the update has to wait for the charger
  config.updateHost = "127.0.0.1";
  config.updatePort = FreeLoopbackPort();
  config.installTime = 3;
  config.phoneJoinDelay = 0.5;
  config.outdatedModules = 1u << 0;
  // The settings as the app reads them when it starts.
  setenv("ROBOKIT_ROBOT_AP_HOST", "127.0.0.1", 1);
  setenv("ROBOKIT_ROBOT_AP_PORT", std::to_string(config.updatePort).c_str(), 1);
  firmware::FirmwareSettings::Current().accessPoint = firmware::AccessPointFromEnvironment();
  ConnectedHub(config);
  auto* built = engine::Scene::FindObjectOfType<Dialog>(true);
  ASSERT_NE(built, nullptr);
  dialog_ = built->ref<Dialog>();
  ASSERT_TRUE(RunUntil([&] { return dialog().IsOpen(); }, 2)) << "the hub offers the update for an old robot";
  ASSERT_TRUE(ShowingUpdate(Dialog::First));
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty()) << "the first screen";
  Screenshot("firmware-walk-first");

  Tap("WiFiUpdate");
  ASSERT_TRUE(ShowingWiFi(Dialog::PowerNew));
  EXPECT_FALSE(Interactable(dialog().view().wifiPowerSourceButton2)) << "on battery the child cannot go on";
  for (const auto& level : dialog().view().batteryLevels) {
    ASSERT_NE(level.Get(), nullptr);
    EXPECT_FLOAT_EQ(level.Get()->fillAmount(), 0.8f) << "the battery picture shows the robot's 80 %";
  }
  Screenshot("firmware-walk-power");
  robot()->SetPowerSource(2);  // the charger goes in
  Seconds(0.2);
  ASSERT_TRUE(Interactable(dialog().view().wifiPowerSourceButton2)) << "charging, the child may go on";
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty()) << "the power check";
  Tap("Next");
  ASSERT_TRUE(ShowingWiFi(Dialog::JoinRobot));
  Seconds(0.5);
  EXPECT_EQ(robot()->AccessPoint(), "Zuki WiFi") << "the robot opened its access point";
  Screenshot("firmware-walk-join");
  Tap("OpenSettings");  // the phone joins the robot's network
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Installing); }, 10));
  Screenshot("firmware-walk-installing");
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 30)) << "the robot comes back with the newest version";
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "3.1.9");
  EXPECT_EQ(robot()->Installs(), 1);
  Screenshot("firmware-walk-success");
  Tap("Done");
  EXPECT_FALSE(dialog().IsOpen());

  // The modules: the switch on the robot page puts the robot in its module-update mode, and the
  // overlay lists the one that is behind.
  Tap("ModuleUpdate");
  ASSERT_TRUE(RunUntil([] { return Modules() && Modules()->IsShown(); }, 3));
  ASSERT_EQ(Modules()->modules().size(), 1u);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty()) << "the module overlay";
  Screenshot("firmware-walk-modules");
  Tap("Update");
  ASSERT_TRUE(RunUntil([] { return Modules()->modules().empty(); }, 10));
  EXPECT_EQ(TextOf(Modules()->view().message), "You are all set!");
  Screenshot("firmware-walk-modules-done");
  Tap("Finish");
  EXPECT_FALSE(Modules()->IsShown());
  EXPECT_EQ(SwitchText(), "Updating") << "a module was behind";
  EXPECT_EQ(Sent(0x49).size(), 1u);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// With every module current the switch says so after a while, and nothing is updated.
TEST_F(FirmwareWalkTest, ModuleUpdatesWithNothingBehindSaySo) {
  ConnectedHub(testsupport::QuickRobot(3));
  Tap("ModuleUpdate");
  EXPECT_EQ(SwitchText(), "Updating");
  Seconds(VuDoziv::ModuleCheckSeconds - 0.5);
  EXPECT_EQ(SwitchText(), "Updating") << "the robot may still report";
  Seconds(1);
  EXPECT_EQ(SwitchText(), "Up to date");
  EXPECT_FALSE(Modules()->IsShown());
  EXPECT_TRUE(Sent(0x49).empty());
  EXPECT_EQ(Sent(0x20).back(), (std::vector<std::uint8_t>{2}));
  Screenshot("module-updates-none");
  Tap("ModuleUpdate");
  EXPECT_EQ(SwitchText(), "...");
  Seconds(0.1);
  EXPECT_EQ(Sent(0x20).back(), (std::vector<std::uint8_t>{1}));
  Seconds(VuDoziv::ModuleCheckSeconds + 1);
  EXPECT_EQ(SwitchText(), "...") << "a check ends with its switch";
}

// robokit_sim started as the README says (an old robot on the charger, a module behind, the
// update endpoint on a port of its own): the update restarts the robot, which ends the link,
// is away for its install and comes back with the newest version; then the module is updated.
TEST_F(FirmwareWalkOverTcp, TheRobotProgramIsUpdatedToTheEndMainBlockThenModule) {
  sim::SimConfig config = testsupport::QuickRobot(3);
  const int endpoint = FreeLoopbackPort();
  std::vector<std::string> options = {"--sim-version", "3.0.0", "--sim-power", "charging", "--sim-outdated-modules", "motor:0",
                                      "--sim-ap-host", "127.0.0.1", "--sim-ap-port", std::to_string(endpoint)};
  ASSERT_EQ(sim::ApplyOptions(options, config), std::nullopt);
  config.installTime = 2;  // the real clock: shorter than a robot's
  config.moduleUpdateTime = 0.5;
  ASSERT_NO_FATAL_FAILURE(StartProgram(config, 0));
  setenv("ROBOKIT_ROBOT_AP_HOST", "127.0.0.1", 1);
  setenv("ROBOKIT_ROBOT_AP_PORT", std::to_string(endpoint).c_str(), 1);
  firmware::FirmwareSettings::Current().accessPoint = firmware::AccessPointFromEnvironment();
  InstallBackend();
  OpenHub();
  const std::string id = backend_->Identifier();
  ASSERT_TRUE(RunUntilReal([&] { return Row(id) != nullptr; }));
  Row(id)->Connect();
  dialog_ = engine::Scene::FindObjectOfType<Dialog>(true)->ref<Dialog>();
  ASSERT_TRUE(RunUntilReal([&] { return dialog().IsOpen(); })) << "the hub offers the update";
  Tap("WiFiUpdate");
  ASSERT_TRUE(RunUntilReal([&] { return Interactable(dialog().view().wifiPowerSourceButton2); })) << "charging";
  Tap("Next");
  ASSERT_TRUE(RunUntilReal([&] { return program().AccessPoint() == "Zuki WiFi"; }));
  program().JoinAccessPoint();  // "join" typed on its terminal
  // Over TCP the phone's network cannot be read: the child says when it joined.
  ASSERT_TRUE(RunUntilReal([&] { return Find("Joined") != nullptr; }));
  Tap("Joined");
  ASSERT_TRUE(RunUntilReal([&] { return Logged("Put upload complete!"); }, 10));
  EXPECT_TRUE(Logged("Simulated robot: firmware image of"));
  ASSERT_TRUE(RunUntilReal([&] { return ShowingUpdate(Dialog::Success); }, 30)) << "the robot comes back with the newest version";
  EXPECT_TRUE(Logged("Simulated robot: the robot ended the link"));
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "3.1.9");
  EXPECT_EQ(program().Installs(), 1);
  Screenshot("firmware-walk-tcp-success");
  Tap("Done");

  Tap("ModuleUpdate");
  ASSERT_TRUE(RunUntilReal([] { return Modules() && Modules()->IsShown(); }));
  ASSERT_EQ(Modules()->modules().size(), 1u);
  Tap("Update");
  ASSERT_TRUE(RunUntilReal([] { return Modules()->modules().empty(); }, 10));
  EXPECT_EQ(TextOf(Modules()->view().message), "You are all set!");
  Screenshot("firmware-walk-tcp-modules-done");
  Tap("Finish");
  EXPECT_EQ(ProgramGot(0x49), (std::vector<std::vector<std::uint8_t>>{{0x10, 1}})) << "motor 0 at its bus address";
  EXPECT_EQ(ProgramGot(0x03), (std::vector<std::vector<std::uint8_t>>{{1, 0}}));
}

// A first-generation robot updated over the home network, then its module, on a German tablet.
// The window loses and regains its focus now and then (the hub then asks the robot for its
// modules): the module's card stays through its update and its finish screen until the child taps.
TEST_F(FirmwareWalkTest, AFirstGenerationRobotsModuleCardStaysThroughFocusChanges) {
  auto config = testsupport::QuickRobot(1);
  config.version = "1.2.0";
  config.batteryMode = 2;  // charging
  config.installTime = 3;
  config.outdatedModules = 1u << 0;
  SetLanguage(Zukiworks::Localization::Language::German);
  ConnectedHub(config);
  dialog_ = engine::Scene::FindObjectOfType<Dialog>(true)->ref<Dialog>();
  ASSERT_TRUE(RunUntil([&] { return dialog().IsOpen(); }, 2));
  Tap("WiFiUpdate");
  Tap("Next");
  dialog().view().wifiPassword.Get()->SetText("secret123");
  Tap("Connect");
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 40)) << "the robot restarts with the newest version";
  Tap("Done");
  Tap("ModuleUpdate");
  ASSERT_TRUE(RunUntil([] { return Modules() && Modules()->IsShown(); }, 3));
  Tap("Update");
  auto refocus = [this] {
    engine::Scene::SendApplicationFocus(false);
    Frames(1);
    engine::Scene::SendApplicationFocus(true);
  };
  for (double t = 0; t < 3; t += 0.5) {
    refocus();
    Seconds(0.5);
    ASSERT_TRUE(Modules()->IsShown()) << t << " s into the update";
  }
  ASSERT_TRUE(RunUntil([] { return Modules()->modules().empty(); }, 5));
  EXPECT_EQ(TextOf(Modules()->view().message), "Alles fertig!");
  refocus();
  Seconds(1);
  EXPECT_TRUE(Modules()->IsShown()) << "the finish screen waits for the child";
  EXPECT_EQ(TextOf(Modules()->view().message), "Alles fertig!");
  Screenshot("firmware-walk-gen1-modules-done-de");
  Tap("Finish");
  EXPECT_FALSE(Modules()->IsShown());
  EXPECT_EQ(SwitchText(), "Wird aktualisiert");
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// The robot comes back from a lost link in its normal mode (every handshake sets it): the switch
// says so instead of showing a module-update mode the robot left.
TEST_F(FirmwareWalkTest, TheModuleSwitchGoesOffWithALostLink) {
  ConnectedHub(testsupport::QuickRobot(3));
  Tap("ModuleUpdate");
  EXPECT_EQ(SwitchText(), "Updating");
  const auto handshakes = Sent(0x20).size();
  robot()->DropLink(1.0);
  ASSERT_TRUE(RunUntil([&] { return Sent(0x20).size() > handshakes && ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected; }, 25))
      << "the robot is connected again";
  EXPECT_EQ(Sent(0x20).back(), (std::vector<std::uint8_t>{1})) << "the reconnection's handshake";
  EXPECT_EQ(SwitchText(), "...");
  Tap("ModuleUpdate");  // the child turns it on again, and the robot gets the mode again
  EXPECT_EQ(SwitchText(), "Updating");
  Seconds(0.1);
  EXPECT_EQ(Sent(0x20).back(), (std::vector<std::uint8_t>{2}));
}
