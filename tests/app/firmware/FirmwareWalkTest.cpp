// A child updates an old robot from the hub, step by step, against the simulated robot: the
// main block through its access point (its address and port as the settings name them), then the
// modules with the hub's module-update switch.
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "FirmwareFixture.h"
#include "app/firmware/FirmwareUpdateModule.h"
#include "link/ZukiInterface.h"
#include "support/TapTargets.h"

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
  EXPECT_EQ(Sent(0x49).size(), 1u);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}
