/*
 * Drives the first-generation update dialog from the robot's reports and the user's buttons.
 * StartFirmwareUpdate asks for the download; a Wi-Fi request or a status report switches the
 * visible panel; status 3 marks the install as wanted, and TryToInstall sends it once the battery
 * allows. The version report after that decides between success and failure. updating_,
 * wannaInstall_ and installSent_ carry this order between events, so reports that arrive outside
 * it do not trigger an install or a verdict.
 */
#include "app/firmware/FirmwareUpdateDialog.h"

#include <array>
#include <cstdio>

#include "app/DottedVersion.h"
#include "app/VuDoziv.h"
#include "app/firmware/FirmwareTexts.h"
#include "engine/device/Screen.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Theme.h"

namespace firmware {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* g = o.Get()) g->SetActive(on);
}
void Enable(const engine::Ref<engine::Button>& b, bool on) {
  if (auto* g = b.Get()) g->SetInteractable(on);
}
// Formats bytes in units of 1024 * 1024 with one decimal: 1572864 gives "1.5".
std::string Mib(std::uint32_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", bytes / 1048576.0);
  return text;
}
}  // namespace

void FirmwareUpdateDialog::Start() {
  auto self = ref<FirmwareUpdateDialog>();
  // Wraps a method as a handler that looks the dialog up through its handle at each event, so an
  // event that outlives the dialog does nothing.
  auto on = [self](auto method) {
    return [self, method](auto&&... args) {
      if (auto* d = self.Get()) (d->*method)(std::forward<decltype(args)>(args)...);
    };
  };
  subscriptions_.push_back(ZukiInterface::WiFiInfoRequestEvent.Subscribe(on(&FirmwareUpdateDialog::WiFiInfoRequest)));
  subscriptions_.push_back(ZukiInterface::WiFiStatusEvent.Subscribe(on(&FirmwareUpdateDialog::WiFiStatusChanged)));
  subscriptions_.push_back(ZukiInterface::BatteryEvent.Subscribe(on(&FirmwareUpdateDialog::BatteryChanged)));
  subscriptions_.push_back(ZukiInterface::FirmwareUpdateEvent.Subscribe(on(&FirmwareUpdateDialog::FirmwareUpdateStatusChanged)));
  subscriptions_.push_back(ZukiInterface::FirmwareVersionEvent.Subscribe(on(&FirmwareUpdateDialog::FirmwareVersionChanged)));
  subscriptions_.push_back(ZukiInterface::DownloadProgressEvent.Subscribe(on(&FirmwareUpdateDialog::DownloadProgressChanged)));
  // The cached battery state sets the power button before the first report comes in.
  BatteryChanged(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode());
}

void FirmwareUpdateDialog::OnDestroy() {
  subscriptions_.clear();
  KeepAwake(false);
}

void FirmwareUpdateDialog::KeepAwake(bool awake) {
  engine::Screen::SetSleepTimeout(awake ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}

void FirmwareUpdateDialog::CloseAllDialogs() {
  Show(view_.wifiDialog, false);
  Show(view_.powerDialog, false);
  Show(view_.updateDialog, false);
}

// Sets every part of the update panel, so nothing from the previous status stays visible. The text
// comes from the message argument; p.message is not read here and may be null.
void FirmwareUpdateDialog::CustomizeUpdateDialog(const std::string& message, const Panel& p, float fill) {
  SetPlain(view_.updateMessage, message);
  if (auto* b = view_.updateOk.Get()) b->gameObject()->SetActive(p.ok);
  if (auto* b = view_.updateCancel.Get()) b->gameObject()->SetActive(p.cancel);
  Show(view_.updateCloud, p.cloud);
  Show(view_.updateDownload, p.download);
  Show(view_.updateFail, p.fail);
  Show(view_.updateSuccess, p.success);
  Show(view_.updateIndicator, p.indicator);
  Show(view_.updateProgress, p.progress);
  if (auto* f = view_.updateFill.Get()) f->SetFillAmount(fill);
}

void FirmwareUpdateDialog::Launch() {
  CloseAllDialogs();
  Show(view_.dialog, true);
  Show(view_.powerDialog, true);
}

void FirmwareUpdateDialog::BatteryChanged(std::uint8_t capacity, std::uint8_t mode) {
  capacity_ = capacity, mode_ = mode;
  // Starting needs at least 30 charge and mode 2 or 3, the same condition TryToInstall applies: 30
  // in mode 2 enables the button, 29 does not.
  Enable(view_.powerOk, capacity >= 30 && (mode == 2 || mode == 3));
  // A download may have finished while the battery condition failed, so each battery report is a
  // new chance to install.
  TryToInstall();
}

void FirmwareUpdateDialog::StartFirmwareUpdate() {
  ZukiInterface::FirmwareUpdate(true, false);
  Show(view_.powerDialog, false);
  updating_ = true;
  // Forgets an install sent in an earlier run; otherwise a version report during this download
  // would be taken for its outcome.
  installSent_ = false;
  KeepAwake(true);
}

// The robot asks for network data: the name is filled in from the phone's current network, the
// password starts empty, and the connect button is usable again.
void FirmwareUpdateDialog::WiFiInfoRequest() {
  CloseAllDialogs();
  if (auto* f = view_.wifiSSID.Get()) f->SetText(ZukiPlugin::GetWiFiSSID());
  if (auto* f = view_.wifiPassword.Get()) f->SetText("");
  SetKey(view_.wifiMessage, "firmware.old.wifi_hint");
  Show(view_.wifiSpinner, false);
  Enable(view_.wifiConnect, true);
  Show(view_.wifiDialog, true);
}

void FirmwareUpdateDialog::WiFiConnect() {
  // Must be set before the manager is switched off, because the disconnection that follows is
  // expected and should not be shown as trouble.
  ignoreFirstDisconnected_ = true;
  ZukiInterface::SetWiFiManager(0);
  ZukiInterface::SetWiFiSSID(view_.wifiSSID.Get() ? view_.wifiSSID.Get()->text() : "");
  ZukiInterface::SetWiFiPassword(view_.wifiPassword.Get() ? view_.wifiPassword.Get()->text() : "");
  // The manager is switched on again after both the name and the password have been sent, so it
  // starts with the new values.
  ZukiInterface::SetWiFiManager(1);
  Show(view_.wifiSpinner, true);
  Enable(view_.wifiConnect, false);
}

void FirmwareUpdateDialog::WiFiStatusChanged(std::uint8_t status) {
  auto colour = [this](engine::Color c) {
    if (auto* t = view_.wifiMessage.Get()) t->SetColor(c);
  };
  switch (status) {
    case 1:
      // Status 1 is skipped until status 2 reports a new attempt; from then on a disconnection is
      // shown and the connect button comes back.
      if (ignoreFirstDisconnected_) return;
      SetKey(view_.wifiMessage, "firmware.wifi_disconnected"), colour(kit::Tint::NetworkTrouble);
      Enable(view_.wifiConnect, true), Show(view_.wifiSpinner, false);
      return;
    case 2:
      ignoreFirstDisconnected_ = false;
      SetKey(view_.wifiMessage, "firmware.wifi_connecting"), colour(kit::Tint::NetworkGood);
      Enable(view_.wifiConnect, false);
      return;
    case 3:
      SetKey(view_.wifiMessage, "firmware.wifi_connected"), colour(kit::Tint::NetworkGood);
      Enable(view_.wifiConnect, false), Show(view_.wifiSpinner, false), Show(view_.wifiDialog, false);
      return;
    case 4:
      SetKey(view_.wifiMessage, "firmware.wifi_wrong"), colour(kit::Tint::NetworkTrouble);
      Enable(view_.wifiConnect, true), Show(view_.wifiSpinner, false);
      return;
    default: SetPlain(view_.wifiMessage, Format("firmware.wifi_unknown", status)), colour(kit::Tint::NetworkTrouble);
  }
}

void FirmwareUpdateDialog::FirmwareUpdateStatusChanged(const std::vector<std::uint8_t>& body) {
  if (body.empty()) return;
  // message key, ok, cancel, cloud, download, fail, success, indicator, progress
  static constexpr std::array<Panel, 9> panels = {{
      {"firmware.status.no_update", true, false, false, false, false, false, false, false},
      {"firmware.status.connecting", false, true, true, true, false, false, false, false},
      {"firmware.status.downloading", false, true, true, true, false, false, false, true},
      {"firmware.old.unplugged", false, true, false, false, true, false, false, false},
      {"firmware.status.installed", true, false, false, false, false, true, false, false},
      {"firmware.status.no_power", true, false, false, false, true, false, false, false},
      {"firmware.status.no_server", true, false, true, false, true, false, false, false},
      {"firmware.status.interrupted", false, true, true, false, true, false, false, false},
      {"firmware.status.install_failed", true, false, false, false, true, false, false, false},
  }};
  CloseAllDialogs();
  // The first byte of the report is the status; further bytes are not read.
  const std::uint8_t status = body[0];
  // The empty value removes a "{0}" from the wording if there is one, and the bar starts again at
  // zero.
  if (status < panels.size()) CustomizeUpdateDialog(Format(panels[status].message, ""), panels[status], 0);
  Show(view_.updateDialog, true);
  // Only a download this dialog started waits for its install; another's must not install here.
  if (status == 3 && updating_) {
    wannaInstall_ = true;
    TryToInstall();
  }
}

void FirmwareUpdateDialog::TryToInstall() {
  // Finishing a download at 80 charge in mode 1 leaves the install pending; a later report of mode
  // 2 at 30 or more sends it.
  if (!wannaInstall_ || !(mode_ == 2 || mode_ == 3) || capacity_ < 30) return;
  CustomizeUpdateDialog(Format("firmware.old.installing", ""), {nullptr, false, false, false, false, false, false, true, false}, 0);
  ZukiInterface::FirmwareUpdate(true, true);
  // Cleared so that the following battery reports do not send the install command again.
  wannaInstall_ = false;
  installSent_ = true;
}

void FirmwareUpdateDialog::DownloadProgressChanged(std::uint32_t total, std::uint32_t current) {
  SetPlain(view_.updateMessage, Format("firmware.old.progress", Mib(current) + "/" + Mib(total)));
  // The bar stays as it was when the total is 0, which avoids a division by zero. With 524288 of
  // 2097152 bytes the text value is "0.5/2.0" and the fill 0.25.
  if (auto* f = view_.updateFill.Get(); f && total > 0) f->SetFillAmount(static_cast<float>(current) / static_cast<float>(total));
}

void FirmwareUpdateDialog::FirmwareVersionChanged(const std::string& version) {
  // Only the install's outcome counts: a report before it (a reconnection mid-download) is not one.
  if (!updating_ || !installSent_) return;
  KeepAwake(false);
  const auto c = DottedVersion::Compare(version, VuDoziv::RemoteFirmwareVersion());
  // Reuses the status table for the verdict: 4 shows success, 8 failure. A version that cannot be
  // compared counts as failure.
  FirmwareUpdateStatusChanged({static_cast<std::uint8_t>(c && *c >= 0 ? 4 : 8)});
  // Ends the run, so later version reports leave the panel alone.
  updating_ = false;
}

void FirmwareUpdateDialog::UpdateOk() {
  updating_ = false;
  CloseAllDialogs();
  Show(view_.dialog, false);
}

// Both arguments false withdraw the update, where true with false starts the download and true
// with true installs. With updating_ cleared, a late status 3 no longer marks an install as
// wanted.
void FirmwareUpdateDialog::Cancel() {
  ZukiInterface::FirmwareUpdate(false, false);
  updating_ = false;
  KeepAwake(false);
  CloseAllDialogs();
  Show(view_.dialog, false);
}

}  // namespace firmware
