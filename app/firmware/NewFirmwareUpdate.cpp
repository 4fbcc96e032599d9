/*
 * Leads the user through a robot firmware update by showing one screen at a time and reacting to
 * robot events. Generations 2 and 3 get the image from the phone: StartNewZukiUpdate runs an
 * upload routine whose callbacks move the screens. Generation 1 downloads over home Wi-Fi or takes
 * a copy over USB, then gets a separate install command. Each path sets updateStarted_ and a
 * deadline; FirmwareVersionChanged then picks success or failure, or Update gives up. The download
 * handlers act only while their screen is shown, so that screen comes up before the request goes
 * out.
 */
#include "app/firmware/NewFirmwareUpdate.h"

#include <cmath>

#include "app/DottedVersion.h"
#include "app/ReconnectionManager.h"
#include "app/RobotStatusDisplays.h"
#include "app/VuDoziv.h"
#include "app/firmware/AccessPointUpload.h"
#include "app/firmware/FirmwareTexts.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/routine/Ease.h"
#include "engine/scene/Scene.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Preferences.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Bind.h"
#include "ui/notifications/Notification.h"

namespace firmware {

namespace {
// The network name is kept in the preferences and the password in the credential store;
// WiFiScreenReset uses the saved name to decide whether the saved password fits.
constexpr const char* SsidPreference = "wifi_ssid";
constexpr const char* PasswordSecret = "wifi_password";

// These helpers skip a handle whose object is absent or gone, so callers can pass optional
// controls without checking them first.
void Enable(const engine::Ref<engine::Button>& button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (auto* o = object.Get()) o->SetActive(on);
}
// Switches the whole object that carries the component, not just the component.
template <class T>
void ShowOf(const engine::Ref<T>& component, bool on) {
  if (auto* c = component.Get()) c->gameObject()->SetActive(on);
}
}  // namespace

void NewFirmwareUpdate::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "NewFirmwareUpdate.canvas", view_.canvas);
  // Index 1 is left out because no screen uses it. Handles missing from this list, such as
  // wifiDot, wifiSpinner and joinedButton, are optional, and their uses check them first.
  for (int i : {0, 2, 3, 4}) kit::Need(out, "NewFirmwareUpdate.updateScreen[" + std::to_string(i) + "]", view_.updateScreen[i]);
  kit::Need(out, "NewFirmwareUpdate.usbScreen", view_.usbScreen);
  for (std::size_t i = 0; i < view_.wifiScreen.size(); ++i)
    kit::Need(out, "NewFirmwareUpdate.wifiScreen[" + std::to_string(i) + "]", view_.wifiScreen[i]);
  kit::Need(out, "NewFirmwareUpdate.usbUpdateButton", view_.usbUpdateButton);
  kit::Need(out, "NewFirmwareUpdate.usbPowerSourceButton", view_.usbPowerSourceButton);
  kit::Need(out, "NewFirmwareUpdate.usbStartUpdateButton", view_.usbStartUpdateButton);
  kit::Need(out, "NewFirmwareUpdate.wifiUpdateButton", view_.wifiUpdateButton);
  kit::Need(out, "NewFirmwareUpdate.wifiSSID", view_.wifiSSID);
  kit::Need(out, "NewFirmwareUpdate.wifiPassword", view_.wifiPassword);
  kit::Need(out, "NewFirmwareUpdate.wifiMessage", view_.wifiMessage);
  kit::Need(out, "NewFirmwareUpdate.wifiConnect", view_.wifiConnect);
  kit::Need(out, "NewFirmwareUpdate.wifiPowerSourceButton", view_.wifiPowerSourceButton);
  kit::Need(out, "NewFirmwareUpdate.wifiPowerSourceButton2", view_.wifiPowerSourceButton2);
  kit::Need(out, "NewFirmwareUpdate.wifiDownloadMessage", view_.wifiDownloadMessage);
  kit::Need(out, "NewFirmwareUpdate.wifiDownloadSlider", view_.wifiDownloadSlider);
  kit::Need(out, "NewFirmwareUpdate.wifiProgress", view_.wifiProgress);
  kit::Need(out, "NewFirmwareUpdate.wifiProgressMessage", view_.wifiProgressMessage);
  kit::Need(out, "NewFirmwareUpdate.wifiName", view_.wifiName);
}

void NewFirmwareUpdate::Awake() {
  kit::CheckRequired(*this);
  // A screen may lack any of these managers; the reference then stays empty and ShowDialog and
  // HideDialog pass over it.
  if (auto* r = engine::Scene::FindObjectOfType<ReconnectionManager>(true)) reconnection_ = r->ref<ReconnectionManager>();
  if (auto* n = engine::Scene::FindObjectOfType<NotificationManager>(true)) notifications_ = n->ref<NotificationManager>();
  if (auto* c = engine::Scene::FindObjectOfType<ChargingScreen>(true)) charging_ = c->ref<ChargingScreen>();
}

void NewFirmwareUpdate::Start() {
  auto self = ref<NewFirmwareUpdate>();
  // Each handler checks the handle: an event raised while the screen goes must not reach it.
  auto on = [self](auto method) {
    return [self, method](auto&&... args) {
      if (auto* d = self.Get()) (d->*method)(std::forward<decltype(args)>(args)...);
    };
  };
  subscriptions_.push_back(ZukiInterface::FirmwareVersionEvent.Subscribe(on(&NewFirmwareUpdate::FirmwareVersionChanged)));
  subscriptions_.push_back(ZukiInterface::BatteryEvent.Subscribe(on(&NewFirmwareUpdate::BatteryChanged)));
  subscriptions_.push_back(ZukiInterface::WiFiStatusEvent.Subscribe(on(&NewFirmwareUpdate::WiFiStatusChanged)));
  subscriptions_.push_back(ZukiInterface::FirmwareUpdateEvent.Subscribe(on(&NewFirmwareUpdate::FirmwareUpdateStatusChanged)));
  subscriptions_.push_back(ZukiInterface::DownloadProgressEvent.Subscribe(on(&NewFirmwareUpdate::DownloadProgressChanged)));
  subscriptions_.push_back(ZukiPlugin::ConnectionStateChangedEvent.Subscribe(on(&NewFirmwareUpdate::ConnectionStateChanged)));
  subscriptions_.push_back(ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(on(&NewFirmwareUpdate::CharacteristicsDiscovered)));
  // The events report changes only from here on, so the cached values are applied by hand. No
  // update has started yet, so this call just sets up the controls.
  FirmwareVersionChanged(ZukiInterface::firmwareVersion());
  BatteryChanged(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode());
}

void NewFirmwareUpdate::OnDestroy() {
  subscriptions_.clear();
  StopUpload();
  if (fakeProgress_) engine::Tweens::Cancel(fakeProgress_);
  KeepAwake(false);
}

bool NewFirmwareUpdate::IsOpen() const {
  auto* c = view_.canvas.Get();
  return c && c->activeSelf();
}

// Needs the canvas as well as the screen: HideDialog switches off only the canvas, so the last
// screen stays active inside a closed dialog and must not count as shown.
bool NewFirmwareUpdate::Shown(const engine::Ref<engine::GameObject>& screen) const {
  auto* s = screen.Get();
  return IsOpen() && s && s->activeSelf();
}

// Goes through all three groups, so showing a screen of one group hides those of the others. A
// null screen matches nothing and leaves every screen hidden.
void NewFirmwareUpdate::ShowScreen(const engine::GameObject* screen) {
  auto set = [screen](const engine::Ref<engine::GameObject>& s) {
    if (auto* o = s.Get()) o->SetActive(o == screen);
  };
  for (auto& s : view_.updateScreen) set(s);
  for (auto& s : view_.usbScreen) set(s);
  for (auto& s : view_.wifiScreen) set(s);
}

void NewFirmwareUpdate::KeepAwake(bool awake) {
  // Repeated calls change nothing, and a dialog that never kept the phone awake does not touch the
  // sleep setting when it closes.
  if (awake == keptAwake_) return;
  keptAwake_ = awake;
  engine::Screen::SetSleepTimeout(awake ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}

void NewFirmwareUpdate::Record(const std::function<void()>& event) const {
  // An analytics callback that was not set is empty, and calling an empty std::function would
  // throw.
  if (event) event();
}

void NewFirmwareUpdate::ShowDialog(bool) {
  // A second call while open must not throw a running update back to the first screen.
  if (IsOpen()) return;
  ShowScreen(view_.updateScreen[First].Get());
  ShowOf(view_.usbStartUpdateButton, false);
  Show(view_.canvas, true);
  if (auto* c = charging_.Get()) c->gameObject()->SetActive(false);
  if (auto* n = notifications_.Get()) n->SetEnabled(false);  // no banners over the dialog
  if (auto* r = reconnection_.Get()) r->SetTimeout(99999);   // the robot is away for its install
  // An unreadable version gives no comparison result and falls to "Zuki WiFi", as 2.2.0 and later
  // do; only a version known to be lower gets "Zuki OTA".
  auto below = DottedVersion::Compare(ZukiInterface::firmwareVersion(), "2.2.0");
  SetPlain(view_.wifiName, below && *below < 0 ? "Zuki OTA" : "Zuki WiFi");
  FirmwareVersionChanged(ZukiInterface::firmwareVersion());
}

void NewFirmwareUpdate::HideDialog() {
  // Closing ends what the dialog started: the upload, the ring, the wait for a result.
  StopUpload();
  // UnmountRoutine sends the install command after its wait, so stopping it during that wait means
  // no install is sent once the dialog is closed.
  if (unmountRoutine_) StopRoutine(unmountRoutine_), unmountRoutine_ = {};
  if (fakeProgress_) engine::Tweens::Cancel(fakeProgress_), fakeProgress_ = {};
  // With this cleared, a version report that comes after closing only refreshes the controls and
  // cannot bring up a result screen.
  updateStarted_ = false;
  downloaded_ = false;
  robotDeadline_ = 0;
  KeepAwake(false);
  Show(view_.canvas, false);
  if (auto* c = charging_.Get()) c->gameObject()->SetActive(true);
  if (auto* n = notifications_.Get()) n->SetEnabled(true);
  if (auto* r = reconnection_.Get()) r->SetTimeout(ReconnectionManager::DefaultTimeout);
}

// Runs for every version report but decides a result only while updateStarted_ is set. The
// controls are refreshed first, so that also happens when no update is running.
void NewFirmwareUpdate::FirmwareVersionChanged(const std::string& version) {
  const bool gen2 = ZukiInterface::Zuki_2();
  Enable(view_.wifiUpdateButton, ZukiInterface::SupportLongMessage(ZukiInterface::firmwareVersion()));
  SetKey(view_.wifiUpdateLabel, gen2 ? "firmware.update" : "firmware.wifi_update");
  ShowOf(view_.usbUpdateButton, !gen2);
  if (!updateStarted_) return;
  if (gen2) {
    // Only a robot that took the whole image can be reporting the result; an earlier report
    // (a reconnection while the phone joins) only refreshes the controls.
    if (!imageDelivered_) return;
    StopUpload();
  }
  engine::Log::Info("Firmware version changed, should go to another screen or...");
  KeepAwake(false);
  updateStarted_ = false;
  robotDeadline_ = 0;
  // The tween must end before a result is shown, or its next step would overwrite the full ring
  // set on success.
  if (fakeProgress_) engine::Tweens::Cancel(fakeProgress_), fakeProgress_ = {};
  bool success = false;
  // Generations 2 and 3 must report exactly one of the two known latest versions. Generation 1
  // succeeds with the remote version or a higher one.
  if (gen2) {
    success = version == ZukiInterface::LastZuki2Version || version == ZukiInterface::LastZuki3Version;
    Record(success ? FirmwareSettings::Current().analytics.updateCompleted : FirmwareSettings::Current().analytics.updateFailed);
  } else {
    // An unreadable version is not an installed update.
    auto c = DottedVersion::Compare(ZukiInterface::firmwareVersion(), VuDoziv::RemoteFirmwareVersion());
    success = c && *c >= 0;
  }
  // FakeProgress stops at 0.9, so the last tenth of the ring is filled only here, by a confirmed
  // result.
  if (success) ChangeUpdateProgress(1);
  ShowScreen(view_.updateScreen[success ? Success : Failure].Get());
}

// Redraws the charge pictures and opens the three power checks together. For example, 30 % in mode
// 2 enables their buttons, while 29 % in mode 2 or 80 % in mode 1 disables them.
void NewFirmwareUpdate::BatteryChanged(std::uint8_t capacity, std::uint8_t mode) {
  const bool ok = PowerOk(capacity, mode);
  for (auto& level : view_.batteryLevels)
    if (engine::Image* l = level.Get()) {
      l->SetFillAmount(VuDoziv::BatteryFill(capacity));
      l->SetColor(VuDoziv::BatteryColor(capacity));
    }
  Enable(view_.usbPowerSourceButton, ok);
  Enable(view_.wifiPowerSourceButton, ok);
  Enable(view_.wifiPowerSourceButton2, ok);
}

void NewFirmwareUpdate::GoToWiFiPowerSource() {
  Record(FirmwareSettings::Current().analytics.updateBegin);
  ShowScreen(view_.wifiScreen[ZukiInterface::Zuki_2() ? PowerNew : PowerOld].Get());
}

// The Next button of both power checks. Newer robots go on to the upload; generation 1 either
// installs a download it already holds or asks for the home network's credentials.
void NewFirmwareUpdate::NextToWiFiScreen() {
  if (ZukiInterface::Zuki_2()) {
    ZukiPlugin::PrepareWiFi();
    ShowScreen(view_.wifiScreen[JoinRobot].Get());
    StartNewZukiUpdate();
  } else if (downloaded_) {
    // InstallDownloaded checks the power itself, so a charger pulled just before the tap brings
    // the user back to the same check.
    InstallDownloaded();  // the power check after a download that ended without power
  } else {
    WiFiScreenReset();
    ShowScreen(view_.wifiScreen[Credentials].Get());
  }
}

void NewFirmwareUpdate::BackFromWiFiScreen() { ShowScreen(view_.updateScreen[First].Get()); }

// Leaves the join screen. The upload is stopped and updateStarted_ cleared, so a later version
// report is not taken as this attempt's result; Next starts a fresh upload.
void NewFirmwareUpdate::BackFromWiFi4Screen() {
  StopUpload();
  ShowScreen(view_.wifiScreen[PowerNew].Get());
  updateStarted_ = false;
  robotDeadline_ = 0;
}

void NewFirmwareUpdate::StopNewZukiUpdate() { StopUpload(); }

void NewFirmwareUpdate::StopUpload() {
  if (uploadRoutine_) StopRoutine(uploadRoutine_);
  // Clearing the handle makes a second call harmless and lets uploading() report false.
  uploadRoutine_ = {};
}

// The upload routine gets this as its test for having reached the robot's network. The user's word
// wins over the network name, because the name may be unreadable.
bool NewFirmwareUpdate::JoinedRobot() {
  if (userJoined_) return true;
  const std::string ssid = ZukiPlugin::GetWiFiSSID();
  ShowOf(view_.joinedButton, ssid.empty());  // unreadable: the user says when they joined
  return IsRobotNetwork(ssid);
}

// Sends the update request, resets what an earlier attempt left behind and starts the upload
// routine, while the join screen is already up. The callbacks hold a handle instead of a pointer,
// since the routine's work may outlast the dialog.
void NewFirmwareUpdate::StartNewZukiUpdate() {
  ZukiInterface::FirmwareUpdate(true, false);
  // Only one upload may run; an earlier one would go on reporting progress into the same ring.
  StopUpload();
  imageDelivered_ = false;
  // Each attempt needs its own confirmation, as the phone may have gone back to another network
  // since the last one.
  userJoined_ = false;
  progress_ = 0;
  ChangeUpdateProgress(0);
  SetKey(view_.wifiProgressMessage, "firmware.updating");
  auto self = ref<NewFirmwareUpdate>();
  UploadDef def{
      .imageName = ZukiInterface::Zuki_3() ? "update3.bin" : "update2.bin",
      .settings = FirmwareSettings::Current().accessPoint,
      .joined = [self] { auto* d = self.Get(); return d && d->JoinedRobot(); },
      .progress =
          [self](std::uint64_t sent, std::uint64_t total) {
            auto* d = self.Get();
            if (!d) return;
            // For example, 5000 of 20000 bytes gives 0.25: the ring is a quarter full and the text
            // gets 25.
            const float p = static_cast<float>(sent) / static_cast<float>(total);
            d->ChangeUpdateProgress(p);
            // More than 1024 sent bytes show that the phone has reached the robot, so the
            // installing screen opens even if Update has not recognised the network yet. Whichever
            // notices first switches the screen.
            if (sent > 1024 && !d->Shown(d->view_.updateScreen[Installing])) {
              d->ShowScreen(d->view_.updateScreen[Installing].Get());
              d->KeepAwake(true);
            }
            // At the last byte the text is left alone, so a percentage does not compete with the
            // transfer message set on delivery.
            if (sent < total) SetPlain(d->view_.wifiProgressMessage, Format("firmware.updating_percent", std::lround(p * 100)));
          },
      .delivered =
          [self] {
            if (auto* d = self.Get()) {
              // From here on a version report counts as the result. The handle is cleared because
              // the upload is finished, and the deadline starts now because the robot goes silent
              // while it installs.
              d->imageDelivered_ = true;
              d->uploadRoutine_ = {};
              SetKey(d->view_.wifiProgressMessage, "firmware.transfer_complete");
              d->WaitForRobot();
            }
          },
      .unreadable =
          [self] {
            if (auto* d = self.Get()) {
              // Without an image to send nothing will be installed, so the attempt ends at once
              // instead of waiting for a deadline.
              d->uploadRoutine_ = {};
              d->updateStarted_ = false;
              d->Record(FirmwareSettings::Current().analytics.updateFailed);
              d->ShowScreen(d->view_.updateScreen[Failure].Get());
            }
          },
  };
  // Set before the routine starts, so that its callbacks find the update already marked as running
  // and can clear the mark.
  updateStarted_ = true;
  uploadRoutine_ = StartRoutine(UploadImage(std::move(def)));
}

// Each call moves the deadline forward from the current frame. With a timeout of 60, a call at 100
// sets 160 and another at 110 moves it to 170.
void NewFirmwareUpdate::WaitForRobot() { robotDeadline_ = engine::Time::FrameTime() + FirmwareSettings::Current().resultTimeoutSeconds; }

// Ends a silent update as a failure. Clearing updateStarted_ keeps a late version report from
// replacing the failure screen; the failure is recorded for generations 2 and 3 only, as in
// FirmwareVersionChanged.
void NewFirmwareUpdate::GiveUp() {
  engine::Log::Warning("Firmware update: nothing from the robot for " +
                       std::to_string(std::lround(FirmwareSettings::Current().resultTimeoutSeconds)) + " s; the update failed");
  robotDeadline_ = 0;
  updateStarted_ = false;
  StopUpload();
  KeepAwake(false);
  if (fakeProgress_) engine::Tweens::Cancel(fakeProgress_), fakeProgress_ = {};
  if (ZukiInterface::Zuki_2()) Record(FirmwareSettings::Current().analytics.updateFailed);
  ShowScreen(view_.updateScreen[Failure].Get());
}

void NewFirmwareUpdate::Update() {
  // A robot that downloads, or took the image or the install command, and then stays silent is
  // not waited for for ever.
  if (robotDeadline_ > 0 && engine::Time::FrameTime() >= robotDeadline_ &&
      (Shown(view_.updateScreen[Installing]) || Shown(view_.wifiScreen[Downloading])))
    GiveUp();
  // Runs only between delivery and result; before delivery the dot follows the real progress set
  // by ChangeUpdateProgress.
  if (imageDelivered_ && updateStarted_ && Shown(view_.updateScreen[Installing])) TurnWhileTheRobotRestarts();
  if (!Shown(view_.wifiScreen[JoinRobot])) return;
  // The phone's network is read about once a second while the user switches to the robot's.
  const double now = engine::RealTime::SinceStartup();
  if (now < nextSsidPoll_) return;
  // The next time is set before the network is read, so an unreadable or foreign network also
  // waits a full interval.
  nextSsidPoll_ = now + FirmwareSettings::Current().accessPoint.ssidPollSeconds;
  ZukiPlugin::PrepareWiFi();
  const std::string ssid = ZukiPlugin::GetWiFiSSID();
  // A tap on the joined button takes effect at the next poll. Until then the button is offered
  // only while the name is unreadable; a readable foreign name hides it.
  if (!IsRobotNetwork(ssid) && !userJoined_) {
    ShowOf(view_.joinedButton, ssid.empty());
    return;
  }
  engine::Log::Info("Connected to ssid: " + ssid);
  // Leaving the join screen also ends the polling, since Update returns early when that screen is
  // not shown.
  ShowScreen(view_.updateScreen[Installing].Get());
  KeepAwake(true);
}

// Only sets the flag; the upload's joined test and Update's poll both read it, and
// StartNewZukiUpdate clears it for the next attempt.
void NewFirmwareUpdate::ConfirmJoined() { userJoined_ = true; }

void NewFirmwareUpdate::OpenWiFiSettings() { ZukiPlugin::OpenWiFiSettings(); }

// Newer robots return to the power check, whose Next starts the upload again. Generation 1 returns
// to the first screen, where the user can choose between Wi-Fi and USB anew.
void NewFirmwareUpdate::TryAgain() {
  ShowScreen(ZukiInterface::Zuki_2() ? view_.wifiScreen[PowerNew].Get() : view_.updateScreen[First].Get());
}

void NewFirmwareUpdate::WiFiScreenReset() {
  const std::string ssid = ZukiPlugin::GetWiFiSSID();
  std::string password;
  // The saved password is offered only for the network it was saved with. On another network, or
  // when the name cannot be read, the field starts empty.
  if (!ssid.empty() && engine::Preferences::GetString(SsidPreference) == ssid)
    password = engine::CredentialStore::Instance().Get(PasswordSecret).value_or("");
  if (auto* f = kit::Ref(view_.wifiSSID, "NewFirmwareUpdate.wifiSSID")) f->SetText(ssid);
  if (auto* f = kit::Ref(view_.wifiPassword, "NewFirmwareUpdate.wifiPassword")) f->SetText(password);
  SetKey(view_.wifiMessage, "firmware.wifi_connect_hint");
  Show(view_.wifiSpinner, false);
  Enable(view_.wifiConnect, true);
}

void NewFirmwareUpdate::WiFiConnect() {
  const std::string ssid = view_.wifiSSID.Get() ? view_.wifiSSID.Get()->text() : "";
  const std::string password = view_.wifiPassword.Get() ? view_.wifiPassword.Get()->text() : "";
  // Set before the credentials go out: the change may make the robot report a disconnect, which
  // would look like a failed attempt. Every status 1 is then ignored until a status 2 arrives.
  ignoreFirstDisconnected_ = true;
  ZukiInterface::SetWiFiManager(0);
  // The name and password are sent between the two manager calls, 0 before and 1 after; keep this
  // order.
  ZukiInterface::SetWiFiSSID(ssid);
  ZukiInterface::SetWiFiPassword(password);
  ZukiInterface::SetWiFiManager(1);
  Show(view_.wifiSpinner, true);
  // Blocks a second tap while the robot tries. Statuses 1 and 4 or a new connection enable the
  // button again.
  Enable(view_.wifiConnect, false);
  engine::Preferences::SetString(SsidPreference, ssid);
  engine::Preferences::Save();
  // The password goes to the protected store only; without one it is not kept anywhere.
  auto& store = engine::CredentialStore::Instance();
  if (store.Available()) store.Set(PasswordSecret, password);
}

// Follows the robot's attempt to join the home network and moves on to the download once it
// succeeds; the other outcomes stay on the credentials screen.
void NewFirmwareUpdate::WiFiStatusChanged(std::uint8_t status) {
  // The robot joins a home network for other reasons too (the robot page's home Wi-Fi dialog, a
  // status asked for there): only the user's update on the credentials screen goes on from here.
  if (!Shown(view_.wifiScreen[Credentials])) return;
  switch (status) {
    case 1:
      if (ignoreFirstDisconnected_) return;
      SetKey(view_.wifiMessage, "firmware.wifi_disconnected");
      Enable(view_.wifiConnect, true);
      Show(view_.wifiSpinner, false);
      return;
    case 2:
      ignoreFirstDisconnected_ = false;
      SetKey(view_.wifiMessage, "firmware.wifi_connecting");
      Enable(view_.wifiConnect, false);
      return;
    case 3:
      SetKey(view_.wifiMessage, "firmware.wifi_connected");
      Enable(view_.wifiConnect, false);
      Show(view_.wifiSpinner, false);
      // The screen changes before the request because the download handlers drop reports while it
      // is hidden. It also makes a repeated status 3 fail the check above, so the download is not
      // asked for twice.
      ShowScreen(view_.wifiScreen[Downloading].Get());
      StartFirmwareUpdate();
      return;
    case 4:
      SetKey(view_.wifiMessage, "firmware.wifi_wrong");
      Enable(view_.wifiConnect, true);
      Show(view_.wifiSpinner, false);
      return;
    default: SetPlain(view_.wifiMessage, Format("firmware.wifi_unknown", status));
  }
}

// Asks for the download without the install. It runs after the Wi-Fi joins and again after a
// reconnection, so the bar starts from 0 each time. updateStarted_ stays as it is, because a
// version report during the download is no result.
void NewFirmwareUpdate::StartFirmwareUpdate() {
  ZukiInterface::FirmwareUpdate(true, false);
  KeepAwake(true);
  WaitForRobot();
  if (auto* s = kit::Ref(view_.wifiDownloadSlider, "NewFirmwareUpdate.wifiDownloadSlider")) s->SetValue(0);
}

void NewFirmwareUpdate::FirmwareUpdateStatusChanged(const std::vector<std::uint8_t>& body) {
  // Only the download this dialog asked for, while its screen is shown, leads to an install.
  if (body.empty() || !Shown(view_.wifiScreen[Downloading])) return;
  const std::uint8_t status = body[0];
  WaitForRobot();  // every report of the download gives it more time
  // Status 3 means the download is complete. The flag is set before the install is tried, so it
  // survives a failed power check and Next can try again.
  if (status == 3) {
    downloaded_ = true;
    InstallDownloaded();
    return;
  }
  // A status without a text of its own leaves the previous message in place.
  if (const char* key = UpdateStatusKey(status)) SetKey(view_.wifiDownloadMessage, key);
}

void NewFirmwareUpdate::InstallDownloaded() {
  // The power may have gone since the check: the robot keeps its download, and the check's Next
  // installs it once the power is back.
  if (!PowerOk(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode())) {
    // The deadline is switched off because plugging in a charger can take any length of time and
    // must not end in a failure.
    robotDeadline_ = 0;  // the user's turn
    ShowScreen(view_.wifiScreen[PowerOld].Get());
    return;
  }
  downloaded_ = false;
  // Set before the command is sent, so that a version report following it is taken as the result.
  updateStarted_ = true;
  ZukiInterface::FirmwareUpdate(true, true);
  ShowScreen(view_.updateScreen[Installing].Get());
  FakeProgress();
  WaitForRobot();
}

void NewFirmwareUpdate::DownloadProgressChanged(std::uint32_t total, std::uint32_t current) {
  if (!Shown(view_.wifiScreen[Downloading])) return;
  // Comes before the check for a zero total, since even a report without a size shows that the
  // robot is alive. For example, 256 of 1024 then puts the bar at 0.25.
  WaitForRobot();
  if (total == 0) return;  // nothing to divide by: the bar stays where it is
  if (auto* s = kit::Ref(view_.wifiDownloadSlider, "NewFirmwareUpdate.wifiDownloadSlider")) s->SetValue(static_cast<float>(current) / static_cast<float>(total));
}

// After a reconnection the earlier credentials attempt may never be answered, so the user gets the
// button back.
void NewFirmwareUpdate::ConnectionStateChanged(int state) {
  if (state != ZukiPlugin::StateConnected) return;
  Enable(view_.wifiConnect, true);
  Show(view_.wifiSpinner, false);
}

void NewFirmwareUpdate::CharacteristicsDiscovered() {
  // A download a lost link cut off is asked for again.
  if (Shown(view_.wifiScreen[Downloading])) StartFirmwareUpdate();
}

void NewFirmwareUpdate::GoToUsb() {
  Record(FirmwareSettings::Current().analytics.updateBegin);
  if (!view_.usbScreen.empty()) ShowScreen(view_.usbScreen[UsbPower].Get());
}

// Makes the robot's storage available over USB and starts the copy instructions from page 0,
// whatever page an earlier attempt reached.
void NewFirmwareUpdate::Mount() {
  ZukiInterface::MountUSB(true);
  if (view_.usbScreen.size() > UsbCopy) ShowScreen(view_.usbScreen[UsbCopy].Get());
  UsbPageChanged(0);
}

// The pages are 0, 1 and 2; on page 2 the minimum of 3 and 2 keeps it there.
void NewFirmwareUpdate::UsbNextPage() { UsbPageChanged(std::min(usbPage_ + 1, 2)); }

// The start button appears only on the last page, where it replaces Next, so the user passes all
// the steps before installing. Page 1, for example, takes its text from firmware.usb_page1.
void NewFirmwareUpdate::UsbPageChanged(int page) {
  usbPage_ = page;
  ShowOf(view_.usbStartUpdateButton, page == 2);
  ShowOf(view_.usbNextPageButton, page != 2);
  SetKey(view_.usbPageText, "firmware.usb_page" + std::to_string(page));
}

void NewFirmwareUpdate::Unmount() {
  if (unmountRoutine_) return;  // one install at a time
  ShowScreen(view_.updateScreen[Installing].Get());
  unmountRoutine_ = StartRoutine(UnmountRoutine());
  FakeProgress();
}

// Releases the USB storage, waits four seconds and only then checks the power and sends the
// install. The battery is read after the wait because unplugging the cable for the copy can also
// cut the power.
engine::Routine NewFirmwareUpdate::UnmountRoutine() {
  ZukiInterface::MountUSB(false);
  co_await engine::WaitSeconds(4);
  // Cleared before the power check, so that Unmount can start a new attempt after a refusal.
  unmountRoutine_ = {};
  if (!PowerOk(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode())) {
    // Unplugged meanwhile: no install; the power check again (the copy stays on the robot).
    if (fakeProgress_) engine::Tweens::Cancel(fakeProgress_), fakeProgress_ = {};
    if (!view_.usbScreen.empty()) ShowScreen(view_.usbScreen[UsbPower].Get());
    co_return;
  }
  // Not set earlier: a version report during the wait comes before any install and must not decide
  // the result.
  updateStarted_ = true;
  ZukiInterface::FirmwareUpdate(true, true);
  KeepAwake(true);
  WaitForRobot();
}

// Moves the ring and its dot together. A progress of 0.25 fills a quarter and turns the dot to -90
// degrees.
void NewFirmwareUpdate::ChangeUpdateProgress(float progress) {
  progress_ = progress;
  if (auto* ring = kit::Ref(view_.wifiProgress, "NewFirmwareUpdate.wifiProgress")) ring->SetFillAmount(progress);
  if (auto* dot = view_.wifiDot.Get()) dot->SetLocalEulerAngles({0, 0, -360.f * progress});
}

void NewFirmwareUpdate::TurnWhileTheRobotRestarts() {
  // The transfer has filled the ring and the robot is silent while it installs: the dot keeps
  // going round the full ring so that the wait does not look like a hang.
  const double turns = engine::Time::FrameTime() / RestartTurnSeconds;
  if (auto* dot = view_.wifiDot.Get()) dot->SetLocalEulerAngles({0, 0, static_cast<float>(-360.0 * (turns - std::floor(turns)))});
  // Asks for another frame, so the dot keeps moving even though nothing else on the screen
  // changes.
  engine::FrameDemand::Next();
}

// Generation 1 reports no progress while it installs, so the ring is moved by time alone, fast at
// first and then slower. It stops at 0.9 and waits there for the result.
void NewFirmwareUpdate::FakeProgress() {
  ChangeUpdateProgress(0);
  auto self = ref<NewFirmwareUpdate>();
  fakeProgress_ = engine::Tweens::Value(
      {.duration = 40, .ease = engine::Ease::CubicOut, .key = engine::TweenKey(gameObject(), 7101),
       .onUpdate = [self](float p) { if (auto* d = self.Get()) d->ChangeUpdateProgress(p); }},
      0.f, 0.9f);
}

// Returns true whenever the screen has a dialog, also when it was already open and ShowDialog
// changed nothing.
bool ShowFirmwareUpdate(bool userAsked) {
  auto* dialog = engine::Scene::FindObjectOfType<NewFirmwareUpdate>(true);
  if (!dialog) {
    engine::Log::Warning("Firmware update: this screen has no update dialog");
    return false;
  }
  dialog->ShowDialog(userAsked);
  return true;
}

}  // namespace firmware
