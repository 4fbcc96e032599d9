#pragma once
// The firmware dialogs on the hub screen against the simulated robot: the hub as the app loads
// it, the dialog built onto its canvas as the hub builds it, the robot's update endpoint on a
// free loopback port, the in-memory credential store, and the log captured.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/HubFixture.h"
#include "app/StartupNotices.h"
#include "engine/storage/Preferences.h"
#include "app/firmware/FirmwareSettings.h"
#include "app/firmware/NewFirmwareUpdate.h"
#include "engine/core/Log.h"
#include "engine/storage/CredentialStore.h"
#include "support/RequestFrames.h"

namespace firmwaretest {

// A port nothing listens on at the moment (the robot's endpoint takes it when it opens, which may
// be seconds later). Chosen below the kernel's range for port 0, so that no server another test
// process opens meanwhile on a port of the kernel's choosing can take it and answer the upload.
inline int FreeLoopbackPort() {
  static std::mt19937 pick(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int port = std::uniform_int_distribution<int>(20000, 31999)(pick);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (free) return port;
  }
  ADD_FAILURE() << "no free loopback port between 20000 and 31999";
  return 0;
}

// What the dialog reported to the analytics sink, in order.
struct AnalyticsLog {
  std::vector<std::string> events;
  void Wire() {
    auto& a = firmware::FirmwareSettings::Current().analytics;
    a.updateBegin = [this] { events.push_back("begin"); };
    a.updateCompleted = [this] { events.push_back("completed"); };
    a.updateFailed = [this] { events.push_back("failed"); };
  }
};

class FirmwareTest : public apptest::HubTest {
protected:
  void SetUp() override {
    HubTest::SetUp();
    // The hub without its one-time notices over it.
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    engine::CredentialStore::SetInstance(std::make_unique<engine::MemoryCredentialStore>());
    sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    });
    testsupport::WaitForRequestsEachFrame(clock);
    analytics_.Wire();
  }
  void TearDown() override {
    engine::Log::RemoveSink(sink_);
    HubTest::TearDown();
    engine::CredentialStore::SetInstance(nullptr);
  }

  // A robot of `generation` reporting `version` with the charger plugged in, connected through
  // the hub, the update dialog built on the hub's canvas and opened as the hub opens it.
  firmware::NewFirmwareUpdate& OpenDialog(int generation, const std::string& version, int capacity = 80, int mode = 3,
                                          const std::function<void(sim::SimConfig&)>& tweak = {}) {
    auto config = testsupport::QuickRobot(generation);
    config.version = version;
    config.batteryCapacity = capacity;
    config.batteryMode = mode;
    config.updateHost = "127.0.0.1";
    config.updatePort = FreeLoopbackPort();
    config.installTime = 2;
    config.phoneJoinDelay = 0.5;
    if (tweak) tweak(config);
    auto& settings = firmware::FirmwareSettings::Current().accessPoint;
    settings.host = "127.0.0.1";
    settings.port = config.updatePort;
    ConnectedHub(config);
    // The hub builds the dialog with its layers (and may already have opened it for an old robot).
    auto* built = engine::Scene::FindObjectOfType<firmware::NewFirmwareUpdate>(true);
    EXPECT_NE(built, nullptr);
    dialog_ = built->ref<firmware::NewFirmwareUpdate>();
    Frames(2);
    EXPECT_TRUE(firmware::ShowFirmwareUpdate(false));
    Frames(2);
    return *dialog_.Get();
  }
  firmware::NewFirmwareUpdate& dialog() { return *dialog_.Get(); }
  // True when the screen is the one the dialog shows.
  bool Showing(const engine::Ref<engine::GameObject>& screen) {
    auto* s = screen.Get();
    return s && s->activeInHierarchy();
  }
  bool ShowingUpdate(int index) { return Showing(dialog().view().updateScreen[index]); }
  bool ShowingWiFi(int index) { return Showing(dialog().view().wifiScreen[index]); }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text() : "<none>"; }
  static bool Interactable(const engine::Ref<engine::Button>& b) { return b.Get() && b.Get()->interactable(); }
  bool Logged(const std::string& line) {
    std::lock_guard lock(logMutex_);
    for (const auto& l : log_)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  std::vector<std::vector<std::uint8_t>> Sent(std::uint8_t command) const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& f : robot()->Received())
      if (f.command == command) out.push_back(f.body);
    return out;
  }

  AnalyticsLog analytics_;
  engine::Ref<firmware::NewFirmwareUpdate> dialog_;

private:
  int sink_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace firmwaretest
