// The main block's update dialog over the real link to the simulated robot: the access-point way
// through the robot's loopback endpoint, the home Wi-Fi way and the USB way, and their faults.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <thread>

#include <set>

#include "FirmwareFixture.h"
#include "engine/core/FrameDemand.h"
#include "support/TapTargets.h"
#include "engine/device/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

using namespace firmwaretest;
using Dialog = firmware::NewFirmwareUpdate;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A loopback stand-in for a robot's endpoint that answers every PUT with `status`, after the
// handler's `hold` returns; it counts the attempts.
class FakeEndpoint {
public:
  explicit FakeEndpoint(int status) : status_(status) {
    server_.Put("/", [this](const httplib::Request&, httplib::Response& res) {
      ++attempts;
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return !holding_; });
      res.status = status_;
    });
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~FakeEndpoint() {
    Hold(false);
    server_.stop();
    thread_.join();
  }
  // While held, requests wait without an answer (a robot that stalls).
  void Hold(bool hold) {
    {
      std::lock_guard lock(mutex_);
      holding_ = hold;
    }
    released_.notify_all();
  }
  std::atomic<int> attempts{0};
  int port = 0;

private:
  int status_;
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
};

}  // namespace

// A third-generation robot behind: power check, join its network, upload, install (longer than
// the usual reconnection wait), and the new version decides success.
TEST_F(FirmwareTest, ThirdGenerationUpdatesThroughItsAccessPoint) {
  auto& d = OpenDialog(3, "3.0.0", 80, 3, [](sim::SimConfig& c) { c.installTime = 25; });
  ASSERT_TRUE(ShowingUpdate(Dialog::First));
  EXPECT_FALSE(Find("UsbUpdate"));  // generation 1 only
  Tap("WiFiUpdate");
  ASSERT_TRUE(ShowingWiFi(Dialog::PowerNew));
  Tap("Next");
  ASSERT_TRUE(ShowingWiFi(Dialog::JoinRobot));
  EXPECT_EQ(TextOf(d.view().wifiName), "Zuki WiFi");
  Seconds(1);
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 0}}));
  EXPECT_TRUE(ShowingWiFi(Dialog::JoinRobot));  // still on the home network: nothing is sent
  EXPECT_TRUE(d.uploading());

  Tap("OpenSettings");  // the phone joins the robot's network half a second later
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().wifiProgressMessage) == "Transfer complete, please wait for the system to reboot"; }, 5));
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));
  EXPECT_FLOAT_EQ(d.progress(), 1);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_TRUE(Logged("Put upload complete!"));

  // While the robot restarts the dot goes round the full ring, frame after frame, and the words
  // stay: the child sees the wait go on.
  std::set<long> angles;
  for (int i = 0; i < 8; ++i) {
    Seconds(0.25);
    angles.insert(std::lround(d.view().wifiDot.Get()->localEulerZ()));
    EXPECT_TRUE(engine::FrameDemand::NextAsked()) << "a window at rest would show it standing still";
  }
  EXPECT_GE(angles.size(), 6u) << "the dot turns";
  EXPECT_FLOAT_EQ(d.progress(), 1);
  EXPECT_EQ(TextOf(d.view().wifiProgressMessage), "Transfer complete, please wait for the system to reboot");
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));

  // The robot drops the link, installs for 25 s, comes back and reports 3.1.9.
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 40));
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "3.1.9");
  EXPECT_EQ(robot()->Installs(), 1);
  EXPECT_EQ(analytics_.events, (std::vector<std::string>{"begin", "completed"}));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_TRUE(Banners().empty());  // no lost-link banner over the dialog
  EXPECT_EQ(robot()->ErrorCount(), 0);

  Tap("Done");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(NotificationManager::Instance()->enabled());
}

// A result is decided by the exact newest text: a second-generation robot that comes back with
// 2.6.0 fails as one with 2.5.8 would.
TEST_F(FirmwareTest, AnyOtherVersionAfterTheUploadFails) {
  auto& d = OpenDialog(2, "2.1.0", 80, 2, [](sim::SimConfig& c) { c.versionAfterUpdate = "2.6.0"; });
  Tap("WiFiUpdate");
  Tap("Next");
  EXPECT_EQ(TextOf(d.view().wifiName), "Zuki OTA");  // below 2.2.0
  Seconds(0.2);
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Failure); }, 20));
  EXPECT_EQ(analytics_.events, (std::vector<std::string>{"begin", "failed"}));
  Tap("TryAgain");
  EXPECT_TRUE(ShowingWiFi(Dialog::PowerNew));
}

// Only a robot's 2xx counts: a refused image is sent again every 0.1 s, and a version report
// meanwhile (a reconnection while the phone joins) decides nothing.
TEST_F(FirmwareTest, RefusedUploadIsRetriedAndAnEarlyVersionDecidesNothing) {
  FakeEndpoint endpoint(500);
  auto& d = OpenDialog(3, "3.0.0");
  firmware::FirmwareSettings::Current().accessPoint.port = endpoint.port;
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(0.2);  // the robot opens its access point
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return endpoint.attempts >= 3; }, 10));
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));  // more than 1 KB went out
  EXPECT_TRUE(Logged("error: HTTP/1.1 500 Internal Server Error code: 500"));
  ZukiInterface::RequestFirmwareVersion();  // the robot answers 3.0.0
  Seconds(0.5);
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));
  EXPECT_TRUE(d.updateStarted());
  EXPECT_TRUE(d.uploading());
  EXPECT_NE(TextOf(d.view().wifiProgressMessage), "Transfer complete, please wait for the system to reboot");
}

// Nothing is sent while the phone is on another network; it goes out once the phone joins.
TEST_F(FirmwareTest, UploadWaitsForTheRobotsNetwork) {
  FakeEndpoint endpoint(200);
  auto& d = OpenDialog(3, "3.0.0");
  firmware::FirmwareSettings::Current().accessPoint.port = endpoint.port;
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(3);
  EXPECT_EQ(endpoint.attempts, 0);
  EXPECT_TRUE(ShowingWiFi(Dialog::JoinRobot));
  EXPECT_FALSE(Find("Joined"));  // the network's name can be read: no need to ask
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return !d.uploading(); }, 5));
  EXPECT_EQ(endpoint.attempts, 1);
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));
}

// Where the phone's network cannot be read the user says when they joined.
TEST_F(FirmwareTest, UnreadableNetworkAsksTheUser) {
  FakeEndpoint endpoint(200);
  auto& d = OpenDialog(3, "3.0.0", 80, 3, [](sim::SimConfig& c) { c.phoneNetwork = ""; });
  firmware::FirmwareSettings::Current().accessPoint.port = endpoint.port;
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(1.5);
  EXPECT_EQ(endpoint.attempts, 0);
  Tap("Joined");
  ASSERT_TRUE(RunUntil([&] { return !d.uploading(); }, 5));
  EXPECT_EQ(endpoint.attempts, 1);
}

// A robot that takes the connection but never answers: the attempt is dropped after the stall
// time and sent again; closing the dialog cancels the one in flight and gives sleep back.
TEST_F(FirmwareTest, StalledUploadIsDroppedAndClosingStopsIt) {
  FakeEndpoint endpoint(200);
  endpoint.Hold(true);
  auto& d = OpenDialog(3, "3.0.0");
  auto& settings = firmware::FirmwareSettings::Current().accessPoint;
  settings.port = endpoint.port;
  settings.stallTimeoutSeconds = 0.2;
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(0.2);  // the robot opens its access point
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return endpoint.attempts >= 2; }, 20));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  Tap("Close");
  Frames(2);
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(d.uploading());
  EXPECT_FALSE(d.updateStarted());
  EXPECT_EQ(engine::Http::ActiveCount(), 0);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  const int attempts = endpoint.attempts;
  endpoint.Hold(false);
  Seconds(2);
  EXPECT_EQ(endpoint.attempts, attempts);
}

// A missing or empty image ends on the failure screen and sends nothing.
TEST_F(FirmwareTest, UnreadableImageShowsFailure) {
  const auto shipped = std::filesystem::temp_directory_path() / ("robokit-shipped-" + std::to_string(::getpid()));
  std::filesystem::create_directories(shipped);
  { std::ofstream(shipped / "update3.bin"); }  // empty
  OpenDialog(3, "3.0.0");
  const std::string assets = engine::Storage::ShippedPath();
  engine::Storage::SetShippedPath(shipped.string());
  Tap("WiFiUpdate");
  Tap("Next");
  EXPECT_TRUE(ShowingUpdate(Dialog::Failure));
  EXPECT_TRUE(Logged("Firmware image update3.bin is missing or empty; nothing is sent"));
  EXPECT_EQ(analytics_.events, (std::vector<std::string>{"begin", "failed"}));
  engine::Storage::SetShippedPath(assets);
  std::filesystem::remove_all(shipped);
}

// The three power-check controls follow every battery report: 30 % or more on external power.
TEST_F(FirmwareTest, PowerChecksFollowTheBattery) {
  auto& d = OpenDialog(1, "1.2.0", 80, 1);
  struct Case {
    int capacity, mode;
    bool enabled;
  } cases[] = {{100, 1, false}, {29, 3, false}, {30, 2, true}, {30, 3, true}, {0, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacity) + "% mode " + std::to_string(c.mode));
    robot()->SetBattery(c.capacity, c.mode);
    Seconds(0.1);
    EXPECT_EQ(Interactable(d.view().wifiPowerSourceButton), c.enabled);
    EXPECT_EQ(Interactable(d.view().wifiPowerSourceButton2), c.enabled);
    EXPECT_EQ(Interactable(d.view().usbPowerSourceButton), c.enabled);
  }
}

// Generation 1 over home Wi-Fi: the credentials go to the robot (the password only to the
// credential store), a wrong password can be corrected, the robot downloads and installs, and
// the version it comes back with decides.
TEST_F(FirmwareTest, FirstGenerationDownloadsOverHomeWiFi) {
  auto& d = OpenDialog(1, "1.2.0");
  EXPECT_EQ(TextOf(d.view().wifiUpdateLabel), "Wi-Fi Update");
  EXPECT_TRUE(Find("UsbUpdate"));
  Tap("WiFiUpdate");
  ASSERT_TRUE(ShowingWiFi(Dialog::PowerOld));
  Tap("Next");
  ASSERT_TRUE(ShowingWiFi(Dialog::Credentials));
  EXPECT_EQ(d.view().wifiSSID.Get()->text(), "HomeNet");  // the phone's network
  EXPECT_EQ(d.view().wifiPassword.Get()->text(), "");
  Tap("Password");
  Type("wrong");
  Tap("Connect");
  EXPECT_FALSE(Interactable(d.view().wifiConnect));
  Seconds(0.2);  // the robot's first "disconnected" leaves the hint
  EXPECT_EQ(TextOf(d.view().wifiMessage), "Please connect Zuki to the Wi-Fi network to start update.");
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().wifiMessage) == "WiFi Status: Connecting"; }));
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().wifiMessage) == "Wrong Password or SSID, Please try again!"; }));
  EXPECT_TRUE(Interactable(d.view().wifiConnect));

  d.view().wifiPassword.Get()->SetText("secret123");
  Tap("Connect");
  ASSERT_TRUE(RunUntil([&] { return ShowingWiFi(Dialog::Downloading); }, 5));
  ASSERT_TRUE(RunUntil([&] { return TextOf(d.view().wifiDownloadMessage) == "Downloading the update." && d.view().wifiDownloadSlider.Get()->value() > 0; }, 5));
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Installing); }, 10));
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 30));
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 0}, {1, 1}}));
  EXPECT_TRUE(analytics_.events == std::vector<std::string>{"begin"});  // the result is not recorded for generation 1

  // The password is kept in the credential store only.
  EXPECT_EQ(engine::CredentialStore::Instance().Get("wifi_password"), "secret123");
  EXPECT_EQ(engine::Preferences::GetString("wifi_ssid"), "HomeNet");
  std::ifstream prefs(engine::Preferences::FilePath());
  const std::string saved((std::istreambuf_iterator<char>(prefs)), {});
  EXPECT_EQ(saved.find("secret123"), std::string::npos);
  for (const auto& line : LogLines()) EXPECT_EQ(line.find("secret123"), std::string::npos) << line;

  // Next time the stored password comes back for the same network.
  Tap("Done");
  firmware::ShowFirmwareUpdate(true);
  Frames(1);
  Tap("WiFiUpdate");
  Tap("Next");
  EXPECT_EQ(d.view().wifiPassword.Get()->text(), "secret123");
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// Without a credential store the password is not kept anywhere.
TEST_F(FirmwareTest, NoCredentialStoreKeepsNoPassword) {
  engine::CredentialStore::SetInstance(std::make_unique<engine::NullCredentialStore>());
  auto& d = OpenDialog(1, "1.2.0");
  Tap("WiFiUpdate");
  Tap("Next");
  d.view().wifiPassword.Get()->SetText("secret123");
  Tap("Connect");
  Tap("Close");
  firmware::ShowFirmwareUpdate(true);
  Frames(1);
  Tap("WiFiUpdate");
  Tap("Next");
  EXPECT_EQ(d.view().wifiPassword.Get()->text(), "");
  std::ifstream prefs(engine::Preferences::FilePath());
  const std::string saved((std::istreambuf_iterator<char>(prefs)), {});
  EXPECT_EQ(saved.find("secret123"), std::string::npos);
}

// Every status the robot can report while it joins its network or downloads, as the robot's
// frames reach the link (statuses 0 and 5 and the server faults are injected): the Wi-Fi statuses
// on the credentials screen, the download's on the download screen.
TEST_F(FirmwareTest, RobotStatusesShowTheirTexts) {
  auto& d = OpenDialog(1, "1.2.0");
  Tap("WiFiUpdate");
  Tap("Next");
  struct Case {
    std::uint8_t command, status;
    std::string text;
  } cases[] = {
      {0x40, 0, "Unknown status: 0"},
      {0x40, 5, "Unknown status: 5"},
      {0x40, 2, "WiFi Status: Connecting"},
      {0x40, 1, "WiFi Status: Disconnected"},  // after "connecting" it counts
      {0x40, 4, "Wrong Password or SSID, Please try again!"},
      {0x03, 0, "No update available."},
      {0x03, 1, "Connecting to the Zuki Works server."},
      {0x03, 2, "Downloading the update."},
      {0x03, 4, "Update successfully installed!"},
      {0x03, 5, "Your Zuki is not connected to power source, please connect it!"},
      {0x03, 6, "Unable to connect to the Zuki Works server. Check your internet connection and try again."},
      {0x03, 7, "Download interrupted, please try again!"},
      {0x03, 8, "Failed to install update, please try again!"},
      {0x03, 9, "Failed to install update, please try again!"},  // unknown: ignored
  };
  bool downloading = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.status));
    if (c.command == 0x03 && !downloading) {
      robot()->SendRaw({0x40, 1, 3});  // "connected": the robot downloads
      Seconds(0.1);
      ASSERT_TRUE(ShowingWiFi(Dialog::Downloading));
      downloading = true;
    }
    robot()->SendRaw({c.command, 1, c.status});
    Seconds(0.1);
    EXPECT_EQ(TextOf(c.command == 0x40 ? d.view().wifiMessage : d.view().wifiDownloadMessage), c.text);
  }
  robot()->SendRaw({0x09, 8, 0, 0, 0, 0, 0, 0, 0, 0});  // a zero total divides nothing
  Seconds(0.1);
  EXPECT_TRUE(ShowingWiFi(Dialog::Downloading));
}

// The robot joins networks and reports its download outside the user's update too (the robot
// page's home Wi-Fi dialog, a status asked for there): wherever the dialog is, short of its
// credentials and download screens, those reports start no download and no install.
TEST_F(FirmwareTest, RobotReportsOutsideTheUsersUpdateStartNothing) {
  auto& d = OpenDialog(1, "1.2.0");  // on power: only the user's start is missing
  struct Place {
    std::string name;
    std::function<void()> reach;
  } places[] = {
      {"closed", [&] { d.HideDialog(); }},
      {"first screen", [&] { firmware::ShowFirmwareUpdate(true); }},
      {"power check", [&] { Tap("WiFiUpdate"); }},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    place.reach();
    Frames(1);
    for (const Bytes& report : {Bytes{0x40, 1, 3}, Bytes{0x03, 1, 2}, Bytes{0x03, 1, 3}}) robot()->SendRaw(report);
    Seconds(0.3);
    EXPECT_TRUE(Sent(0x03).empty());
    EXPECT_FALSE(ShowingWiFi(Dialog::Downloading));
    EXPECT_FALSE(ShowingUpdate(Dialog::Installing));
    EXPECT_FALSE(d.updateStarted());
  }
}

// A download that ends after the charger came out installs nothing: the power check comes back,
// and its Next installs once the robot is on power again.
TEST_F(FirmwareTest, DownloadEndingWithoutPowerShowsThePowerCheckAgain) {
  auto& d = OpenDialog(1, "1.2.0");
  Tap("WiFiUpdate");
  Tap("Next");
  d.view().wifiPassword.Get()->SetText("secret123");
  Tap("Connect");
  ASSERT_TRUE(RunUntil([&] { return ShowingWiFi(Dialog::Downloading); }, 5));
  robot()->SetPowerSource(1);  // unplugged while the robot downloads
  ASSERT_TRUE(RunUntil([&] { return ShowingWiFi(Dialog::PowerOld); }, 10));
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 0}}));
  EXPECT_FALSE(Interactable(d.view().wifiPowerSourceButton));
  Screenshot("firmware-downloaded-unplugged");
  robot()->SetPowerSource(2);
  Seconds(0.2);
  Tap("Next");
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing));
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 30));
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 0}, {1, 1}}));
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// A robot that stays silent is not waited for for ever: one that took the image and never comes
// back ends on the failure screen, whose "Try again" leads back into the update.
TEST_F(FirmwareTest, RobotThatNeverComesBackEndsOnTheFailureScreen) {
  firmware::FirmwareSettings::Current().resultTimeoutSeconds = 20;
  auto& d = OpenDialog(3, "3.0.0", 80, 3, [](sim::SimConfig& c) { c.installTime = 1000; });
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(0.2);
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return Logged("Put upload complete!"); }, 10));
  Seconds(15);
  EXPECT_TRUE(ShowingUpdate(Dialog::Installing)) << "within the time the dialog waits";
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Failure); }, 10));
  EXPECT_FALSE(d.updateStarted());
  EXPECT_EQ(analytics_.events, (std::vector<std::string>{"begin", "failed"}));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  Screenshot("firmware-robot-silent");
  Tap("TryAgain");
  EXPECT_TRUE(ShowingWiFi(Dialog::PowerNew));
}

// The same for a first-generation robot that stops reporting its download.
TEST_F(FirmwareTest, DownloadThatGoesSilentEndsOnTheFailureScreen) {
  firmware::FirmwareSettings::Current().resultTimeoutSeconds = 20;
  auto& d = OpenDialog(1, "1.2.0", 80, 3, [](sim::SimConfig& c) { c.downloadStep = 1000; });
  Tap("WiFiUpdate");
  Tap("Next");
  d.view().wifiPassword.Get()->SetText("secret123");
  Tap("Connect");
  ASSERT_TRUE(RunUntil([&] { return ShowingWiFi(Dialog::Downloading); }, 5));
  Seconds(15);
  EXPECT_TRUE(ShowingWiFi(Dialog::Downloading));
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Failure); }, 10));
  Tap("TryAgain");
  EXPECT_TRUE(ShowingUpdate(Dialog::First));
  EXPECT_EQ(Sent(0x03), (std::vector<Bytes>{{1, 0}})) << "no install";
}

// Unplugged while the robot's storage is given back: no install, the power check again.
TEST_F(FirmwareTest, UsbInstallWithoutPowerShowsThePowerCheckAgain) {
  auto& d = OpenDialog(1, "1.2.0");
  Tap("UsbUpdate");
  Tap("Next");
  Tap("NextPage");
  Tap("NextPage");
  Tap("Install");
  robot()->SetPowerSource(1);
  Seconds(4.5);
  EXPECT_TRUE(Showing(d.view().usbScreen[Dialog::UsbPower]));
  EXPECT_FALSE(Interactable(d.view().usbPowerSourceButton));
  EXPECT_TRUE(Sent(0x03).empty());
  EXPECT_FALSE(d.updateStarted());
}
