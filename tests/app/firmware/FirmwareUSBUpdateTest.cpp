// The older USB update screen over the real link to the simulated robot: mount on external power,
// copy, unmount, the install 4 s later, and the next version report deciding.
#include "FirmwareFixture.h"
#include "app/firmware/FirmwareUSBUpdate.h"
#include "engine/device/Screen.h"

using namespace firmwaretest;

namespace {

using Bytes = std::vector<std::uint8_t>;

class UsbUpdateTest : public FirmwareTest {
protected:
  firmware::FirmwareUSBUpdate& OpenUsb(int mode, const std::string& after = "") {
    auto config = testsupport::QuickRobot(1);
    config.version = "1.2.0";
    config.batteryCapacity = 80;
    config.batteryMode = mode;
    config.installTime = 2;
    if (!after.empty()) config.versionAfterUpdate = after;
    ConnectedHub(config);
    // The hub opens its own update dialog for this old robot; this test drives the USB screen.
    if (auto* hubDialog = engine::Scene::FindObjectOfType<firmware::NewFirmwareUpdate>(true)) {
      hubDialog->HideDialog();
      engine::Destroy(hubDialog->gameObject());
    }
    usb_ = firmware::BuildFirmwareUSBUpdate()->ref<firmware::FirmwareUSBUpdate>();
    Frames(3);
    return *usb_.Get();
  }
  bool Top(const engine::Ref<engine::RectTransform>& view) { return usb_.Get()->view().flow.Get()->top() == view.Get(); }
  engine::Ref<firmware::FirmwareUSBUpdate> usb_;
};

// Mount waits for external power; the install goes out 4 s after the unmount, once however often
// Install is pressed; the new version shows the finish view and gives screen sleep back.
TEST_F(UsbUpdateTest, MountsOnPowerInstallsAfterUnmountAndFinishes) {
  auto& u = OpenUsb(1);
  EXPECT_FALSE(Interactable(u.view().mount));
  robot()->SetBattery(10, 2);  // the capacity does not matter here
  Seconds(0.3);
  ASSERT_TRUE(Interactable(u.view().mount));
  robot()->SetBattery(80, 2);  // the robot itself installs only above 30 %
  Tap("Mount");
  Seconds(0.6);
  EXPECT_TRUE(Top(u.view().copy));
  ZukiInterface::RequestFirmwareVersion();  // a report before the install decides nothing
  Seconds(0.2);
  EXPECT_TRUE(Top(u.view().copy));
  Tap("Install");
  Tap("Install");
  Seconds(3.5);
  EXPECT_EQ(Sent(0x04), (std::vector<Bytes>{{1}, {0}}));
  EXPECT_TRUE(Sent(0x03).empty());
  Seconds(1);
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 1}}));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  ASSERT_TRUE(RunUntil([&] { return Top(u.view().finish); }, 30));
  EXPECT_EQ(TextOf(u.view().finishText), "Your Zuki is now up to date!");
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(robot()->ErrorCount(), 0);
  Seconds(1);  // the finish view slides in
  Screenshot("usb_update_finished");
}

// A version below the newest after the install is a failure, not a success.
TEST_F(UsbUpdateTest, OlderVersionAfterInstallShowsTheFailure) {
  auto& u = OpenUsb(3, "1.2.5");
  Tap("Mount");
  Seconds(0.6);
  Tap("Install");
  ASSERT_TRUE(RunUntil([&] { return Top(u.view().finish); }, 40));
  EXPECT_EQ(TextOf(u.view().finishText), "Failed to install update, please try again!");
  EXPECT_FALSE(u.updateStarted());
}

}  // namespace
