// The older first-generation update dialog over the real link to the simulated robot: the robot
// asks for its Wi-Fi, downloads, waits for power, installs, and its new version decides.
#include "FirmwareFixture.h"
#include "app/firmware/FirmwareUpdateDialog.h"
#include "app/firmware/NewFirmwareUpdate.h"

using namespace firmwaretest;

namespace {

class OldDialogTest : public FirmwareTest {
protected:
  firmware::FirmwareUpdateDialog& OpenOld(int capacity, int mode, const std::string& after = "") {
    auto config = testsupport::QuickRobot(1);
    config.version = "1.2.0";
    config.batteryCapacity = capacity;
    config.batteryMode = mode;
    config.installTime = 2;
    if (!after.empty()) config.versionAfterUpdate = after;
    ConnectedHub(config);
    // The hub opens its own update dialog for this old robot; this test drives the older one.
    if (auto* hubDialog = engine::Scene::FindObjectOfType<firmware::NewFirmwareUpdate>(true)) {
      hubDialog->HideDialog();
      engine::Destroy(hubDialog->gameObject());
    }
    dialog_ = firmware::BuildFirmwareUpdateDialog()->ref<firmware::FirmwareUpdateDialog>();
    Frames(2);
    dialog_.Get()->Launch();
    Frames(1);
    return *dialog_.Get();
  }
  engine::Ref<firmware::FirmwareUpdateDialog> dialog_;
};

// On battery the download finishes but the install waits; plugging in starts it once; the new
// version shows the success panel.
TEST_F(OldDialogTest, InstallWaitsForPowerThenSucceeds) {
  auto& d = OpenOld(80, 1);
  EXPECT_FALSE(Interactable(d.view().powerOk));
  d.StartFirmwareUpdate();  // as a tester might by hand
  ASSERT_TRUE(RunUntil([&] { return d.view().wifiDialog.Get()->activeSelf(); }, 3));  // the robot asks for its network
  EXPECT_EQ(TextOf(d.view().wifiMessage), "Please connect your Zuki to a WiFi network to download the update.");
  d.view().wifiPassword.Get()->SetText("secret123");
  Tap(d.view().wifiDialog.Get()->FindDeep("Connect"));
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().updateMessage).starts_with("Downloading the update ("); }, 5));
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().updateMessage) == "Your Zuki has been unplugged, please plug it again to start the update installation."; }, 10));
  EXPECT_TRUE(Sent(0x03) == (std::vector<std::vector<std::uint8_t>>{{1, 0}}));
  robot()->SetBattery(80, 2);
  Seconds(0.3);
  robot()->SetBattery(85, 2);  // a later report does not install twice
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().updateMessage) == "Update successfully installed!"; }, 30));
  EXPECT_EQ(Sent(0x03), (std::vector<std::vector<std::uint8_t>>{{1, 0}, {1, 1}}));
  EXPECT_TRUE(d.view().updateSuccess.Get()->activeSelf());
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// A version below the newest after the install is a failure, not a success.
TEST_F(OldDialogTest, OlderVersionAfterInstallFails) {
  auto& d = OpenOld(80, 3, "1.2.5");
  ZukiInterface::RequestFirmwareVersion();  // a report before any install decides nothing
  Seconds(0.2);
  EXPECT_TRUE(d.view().powerDialog.Get()->activeSelf());
  Tap(d.view().powerDialog.Get()->FindDeep("Start"));
  ASSERT_TRUE(RunUntil([&] { return d.view().wifiDialog.Get()->activeSelf(); }, 3));
  d.view().wifiPassword.Get()->SetText("secret123");
  Tap(d.view().wifiDialog.Get()->FindDeep("Connect"));
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().updateMessage) == "Failed to install update, please try again!"; }, 40));
  EXPECT_TRUE(d.view().updateFail.Get()->activeSelf());
  EXPECT_FALSE(d.updating());
}

// A finished download this dialog did not ask for (the robot downloading for another screen)
// installs nothing, whatever the power.
TEST_F(OldDialogTest, DownloadItDidNotStartIsNotInstalled) {
  auto& d = OpenOld(80, 3);
  robot()->SendRaw({0x03, 1, 3});
  Seconds(0.2);
  robot()->SetBattery(90, 3);
  Seconds(0.2);
  EXPECT_TRUE(Sent(0x03).empty());
  EXPECT_FALSE(d.updating());
}

}  // namespace
