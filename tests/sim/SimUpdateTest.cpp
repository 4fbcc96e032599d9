/*
 * Follows firmware updates of the simulated robot from the app's command up to the reconnect that
 * shows the new version. The first generation downloads the image over the home network or gets it
 * by USB; in the last test the robot opens an access point and takes the image by HTTP PUT. A
 * successful install ends the link, so the version can only be read after the install time has
 * passed and Connect has run again.
 */
#include <httplib.h>

#include "SimLinkFixture.h"

using namespace simtest;

namespace {
class SimUpdateTest : public SimLinkTest {};
}  // namespace

TEST_F(SimUpdateTest, FirstGenerationDownloadsThenInstalls) {
  sim::SimConfig config;
  config.generation = 1;
  config.batteryMode = 2;  // charging: installing is allowed
  config.versionAfterUpdate = "1.4.0";
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  std::vector<std::string> seen;
  // All three handlers append to one list, which fixes the order of the credentials request, the
  // Wi-Fi states and the download reports.
  auto a = ZukiInterface::FirmwareUpdateEvent.Subscribe([&](const Bytes& b) { seen.push_back("update " + Hex(b)); });
  auto b = ZukiInterface::WiFiInfoRequestEvent.Subscribe([&] { seen.push_back("credentials?"); });
  auto c = ZukiInterface::WiFiStatusEvent.Subscribe([&](std::uint8_t s) { seen.push_back("wifi " + std::to_string(s)); });
  int progress = 0;
  auto d = ZukiInterface::DownloadProgressEvent.Subscribe([&](std::uint32_t total, std::uint32_t) {
    EXPECT_EQ(total, 3'145'728u);
    ++progress;
  });
  ZukiInterface::FirmwareUpdate(true, false);  // not on the home network yet
  Seconds(0.1);
  ZukiInterface::SetWiFiManager(0);
  ZukiInterface::SetWiFiSSID("HomeNet");
  ZukiInterface::SetWiFiPassword("secret123");
  ZukiInterface::SetWiFiManager(1);
  Seconds(8);
  EXPECT_EQ(seen, (std::vector<std::string>{"credentials?", "wifi 1", "wifi 2", "wifi 3", "update 01", "update 02",
                                            "update 03"}));
  EXPECT_EQ(progress, 10);
  std::vector<int> states;
  auto e = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { states.push_back(s); });
  // With the second argument true the downloaded image is installed; with false, as above, it was
  // only fetched.
  ZukiInterface::FirmwareUpdate(true, true);
  Seconds(0.2);
  EXPECT_EQ(states, (std::vector<int>{0}));
  EXPECT_EQ(robot_->Installs(), 1);
  Seconds(10);  // the install time, then it advertises again
  ASSERT_TRUE(Connect());
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "1.4.0");
  EXPECT_EQ(robot_->ErrorCount(), 0) << ErrorsText();
}

TEST_F(SimUpdateTest, InstallRefusedOnBatteryOrWithoutAnImage) {
  sim::SimConfig config;
  config.generation = 1;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  std::vector<std::string> seen;
  auto a = ZukiInterface::FirmwareUpdateEvent.Subscribe([&](const Bytes& b) { seen.push_back(Hex(b)); });
  // No image is present yet, which gives 08. Once the USB copy has supplied one, the same command
  // is refused with 05, because this configuration does not set the charging mode the first test
  // uses.
  ZukiInterface::FirmwareUpdate(true, true);
  ZukiInterface::MountUSB(true);
  ZukiInterface::MountUSB(false);  // the image was copied
  ZukiInterface::FirmwareUpdate(true, true);
  Seconds(0.2);
  EXPECT_EQ(seen, (std::vector<std::string>{"08", "05"}));
}

TEST_F(SimUpdateTest, ThirdGenerationTakesTheImageOverItsAccessPoint) {
  sim::SimConfig config;
  // Lets the system choose the port. UpdatePort() reports 0 until the endpoint is open, so the
  // real number has to be read after joining.
  config.updatePort = 0;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  ZukiInterface::FirmwareUpdate(true, false);
  Seconds(0.1);
  EXPECT_EQ(robot_->AccessPoint(), "Zuki WiFi");
  EXPECT_EQ(robot_->UpdatePort(), 0);  // refuses until the phone has joined
  ZukiPlugin::OpenWiFiSettings();
  Seconds(2.1);
  EXPECT_EQ(ZukiPlugin::GetWiFiSSID(), "Zuki WiFi");
  ASSERT_GT(robot_->UpdatePort(), 0);

  httplib::Client client("127.0.0.1", robot_->UpdatePort());
  // The empty image is refused and must not count as an install; the final count of 1 belongs to
  // the second request.
  EXPECT_EQ(client.Put("/", "", "application/octet-stream")->status, 400);
  auto reply = client.Put("/", std::string(4096, 'F'), "application/octet-stream");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  // The link ends only after the client has its 200, so time has to run on before the disconnect
  // can be seen.
  Seconds(1.1);
  EXPECT_EQ(ZukiPlugin::connectionState, 0);
  EXPECT_EQ(robot_->AccessPoint(), "");
  Seconds(10);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "3.1.9");
  EXPECT_EQ(robot_->Installs(), 1);
}
