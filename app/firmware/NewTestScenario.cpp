/*
 * Drives the test from the block's own reports: battery reports unlock the first button, and each
 * version report is compared with the one before it to tell how the install ended. GoToOTAScreen
 * starts the upload routine, while Update polls the phone's network to show when it has joined the
 * block. The routine's handle is cleared by delivery, by an unreadable image or by a version
 * report, whichever comes first. The battery, version and upload callbacks hold a Ref and do
 * nothing once it no longer resolves.
 */
#include "app/firmware/NewTestScenario.h"

#include "app/firmware/AccessPointUpload.h"
#include "app/firmware/FirmwareSettings.h"
#include "app/firmware/FirmwareTexts.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace firmware {

namespace {
constexpr const char* FactoryNetwork = "ZUKI-OTA";
}

void NewTestScenario::Start() {
  auto self = ref<NewTestScenario>();
  subscriptions_.push_back(ZukiInterface::BatteryEvent.Subscribe([self](std::uint8_t c, std::uint8_t m) {
    if (auto* t = self.Get()) t->BatteryEvent(c, m);
  }));
  subscriptions_.push_back(ZukiInterface::FirmwareVersionEvent.Subscribe([self](const std::string& v) {
    if (auto* t = self.Get()) t->FirmwareVersionEvent(v);
  }));
  // The block comes back from its install on a new link: ask it what it now runs.
  subscriptions_.push_back(ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([] { ZukiInterface::RequestFirmwareVersion(); }));
  if (auto* b = view_.batteryButtonDone.Get()) b->SetInteractable(false);
  // Asked after subscribing: a reply that came before its handler was in place would be missed.
  ZukiInterface::RequestBattery();
  ZukiInterface::RequestFirmwareVersion();
}

void NewTestScenario::OnDestroy() { subscriptions_.clear(); }

void NewTestScenario::BatteryEvent(std::uint8_t, std::uint8_t mode) {
  // Mode 1 sets bit 0 and any other mode sets bit 1; bits are never cleared. Modes 1, 1, 2 give 1,
  // 1, 3, so the third report unlocks the button, and the reverse order works as well.
  batteryState_ |= mode == 1 ? 1 : 2;
  if (batteryState_ == 3)
    if (auto* b = view_.batteryButtonDone.Get()) b->SetInteractable(true);
}

void NewTestScenario::GoToOTAScreen() {
  if (auto* o = view_.chargingScreen.Get()) o->SetActive(false);
  if (auto* o = view_.otaScreen.Get()) o->SetActive(true);
  // Coming here again restarts the upload instead of leaving two running.
  if (uploadRoutine_) StopRoutine(uploadRoutine_);
  auto self = ref<NewTestScenario>();
  uploadRoutine_ = StartRoutine(UploadImage({
      .imageName = "update.bin",
      .settings = FirmwareSettings::Current().accessPoint,
      .joined = [] { return ZukiPlugin::GetWiFiSSID() == FactoryNetwork; },
      .progress = {},
      .delivered =
          [self] {
            if (auto* t = self.Get()) {
              // With the handle cleared, uploading() turns false and the next version report has
              // no finished routine to stop.
              t->uploadRoutine_ = {};
              t->updateStarted_ = true;
              SetKey(t->view_.otaLabel, "firmware.factory.updating");
            }
          },
      .unreadable = [self] { if (auto* t = self.Get()) t->uploadRoutine_ = {}; },
  }));
}

void NewTestScenario::OpenWiFiSettings() {
  ZukiInterface::FirmwareUpdate(true, false);  // the block opens its access point
  if (auto* b = view_.wifiSettingsButton.Get()) b->gameObject()->SetActive(false);
  ZukiPlugin::OpenWiFiSettings();
}

void NewTestScenario::Update() {
  const double now = engine::RealTime::SinceStartup();
  if (now < nextPoll_) return;
  nextPoll_ = now + FirmwareSettings::Current().accessPoint.ssidPollSeconds;
  if (ZukiPlugin::GetWiFiSSID() != FactoryNetwork) return;
  SetKey(view_.otaLabel, "firmware.factory.joined");
  if (auto* s = view_.spinner.Get()) s->SetActive(true);
}

void NewTestScenario::FirmwareVersionEvent(const std::string& version) {
  if (uploadRoutine_) StopRoutine(uploadRoutine_), uploadRoutine_ = {};
  // A repeated version says nothing new about the install, so the label and the spinner stay as
  // they are. The first report always passes, as oldVersion_ is still empty.
  if (oldVersion_ && *oldVersion_ == version) return;
  if (auto* s = view_.spinner.Get()) s->SetActive(false);
  const bool newest = version == ZukiInterface::LastZuki2Version || version == ZukiInterface::LastZuki3Version;
  if (newest) {
    // Without an earlier version the block already had the newest and needs no install; with one,
    // the version has just changed to it. A first report of an older version leaves the label
    // alone and only becomes the baseline.
    SetKey(view_.otaLabel, oldVersion_ ? "firmware.factory.success" : "firmware.factory.up_to_date");
    if (!oldVersion_)
      if (auto* b = view_.wifiSettingsButton.Get()) b->gameObject()->SetActive(false);
    if (auto* b = view_.longTermTestButton.Get()) b->gameObject()->SetActive(true);
  } else if (oldVersion_) {
    SetKey(view_.otaLabel, "firmware.factory.failed");
  }
  oldVersion_ = version;
}

void NewTestScenario::StartLongTermTest() {
  ZukiInterface::StartLongTest(100);
  ZukiPlugin::DisconnectDevice(false);
  engine::Scene::LoadScreen("connection");
}

}  // namespace firmware
