/*
 * Turns what the link plug-in hears into a list of tappable devices and brings a tapped robot up
 * to a working connection. Discovery reports create or refresh rows in a map keyed by device
 * identifier, while the per-frame update drops silent rows and restarts a scan that hears nothing.
 * When the link's characteristics are ready the manager sends the handshake, and the configuration
 * report that follows stops the scan and raises ZukiConnectedEvent. Its subscriptions last from
 * Awake to OnDestroy, so the handlers check that the component is enabled before they act.
 */
#include "app/ConnectionManager.h"

#include "ui/drawing/UiSprites.h"

#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view kRobotPrefix = "ZW_";

// Row ages, the rescan timer and the frame deadlines passed to FrameDemand all use this one clock,
// so they can be compared and added directly.
double Now() { return engine::Time::FrameTime(); }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- ConnectionButton --------------------------------------------------------------------------

engine::Color ConnectionButton::SignalColor(int dbm) {
  if (dbm >= -49) return kit::Tint::SignalStrong;
  if (dbm >= -64) return kit::Tint::SignalFair;
  return kit::Tint::SignalWeak;
}

int ConnectionButton::SignalBars(int dbm) {
  if (dbm >= -55) return 4;
  if (dbm >= -67) return 3;
  if (dbm >= -80) return 2;
  return 1;  // heard at all
}

// The colour part is 0 to 2, less than the step of 3 between bar counts, so no two looks share a
// number. At -52 dBm there are four bars in the fair colour, 4 * 3 + 1 = 13; at -49 the colour
// turns strong and the result is 14.
int ConnectionButton::SignalLevel(int dbm) {
  const engine::Color colour = SignalColor(dbm);
  return SignalBars(dbm) * 3 + (colour == kit::Tint::SignalStrong ? 2 : colour == kit::Tint::SignalFair ? 1 : 0);
}

void ConnectionButton::SetRSSI(int value) {
  if (auto* t = kit::Ref(view_.rssi, "ConnectionButton.rssi")) t->SetText(std::to_string(value));
  if (auto* c = kit::Ref(view_.circle, "ConnectionButton.circle")) {
    c->SetColor(SignalColor(value));
    c->SetSprite(UiSprites::Get("signal_" + std::to_string(SignalBars(value))));
  }
}

void ConnectionButton::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ConnectionButton.name", view_.name);
  kit::Need(out, "ConnectionButton.button", view_.button);
  kit::Need(out, "ConnectionButton.spinner", view_.spinner);
  kit::Need(out, "ConnectionButton.circle", view_.circle);
  kit::Need(out, "ConnectionButton.rssi", view_.rssi);
}

void ConnectionButton::Awake() {
  kit::CheckRequired(*this);
  state_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int state) { RefreshConnectionState(state); });
}

void ConnectionButton::OnDestroy() { state_ = {}; }

// The tap area is not among the required handles, so a row without one still swaps its button and
// spinner.
void ConnectionButton::ShowBusy(bool busy) {
  SetShown(view_.button.Get(), !busy);
  SetShown(view_.spinner.Get(), busy);
  if (auto* area = view_.tapArea.Get()) area->SetInteractable(!busy);
}

void ConnectionButton::Connect() {
  attempts = Attempts;
  ZukiPlugin::ConnectDevice(deviceId);
  ShowBusy(true);
}

// The event names no device, so each row hears each disconnect. After a tap sets 3, the first
// disconnect leaves 2 and the second leaves 1, each trying again; the third leaves 0 and gives the
// control back. A row that was not tapped drops below zero and merely shows its idle look, and
// Connect sets the count anew.
void ConnectionButton::RefreshConnectionState(int state) {
  if (state != ZukiPlugin::StateDisconnected) return;
  --attempts;
  if (attempts >= 1) ZukiPlugin::ConnectDevice(deviceId);
  else ShowBusy(false);
}

// ---- ConnectionManager -------------------------------------------------------------------------

std::string ConnectionManager::ShownName(const std::string& advertised, bool* robot) {
  std::string name = advertised.empty() ? "<Unknown>" : advertised;
  const bool isRobot = name.starts_with(kRobotPrefix);
  if (isRobot) name.erase(0, kRobotPrefix.size());
  if (robot) *robot = isRobot;
  // The prefix is already gone and does not count towards the limit: "ZW_" plus 16 characters is
  // shown whole, while "ZW_" plus 17 becomes the first 16 and "...".
  if (name.size() > NameLimit) name = name.substr(0, NameLimit) + "...";
  return name;
}

void ConnectionManager::SendHandshake() {
  ZukiInterface::SetApplication(1);
  ZukiInterface::SendTime();
  ZukiInterface::RequestFirmwareVersion();
  ZukiInterface::RequestBattery();
  ZukiInterface::RequestZukiConfiguration();
}

void ConnectionManager::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ConnectionManager.layout", view_.layout);
  out.push_back({"ConnectionManager.rowTemplate", static_cast<bool>(view_.rowTemplate)});
}

void ConnectionManager::Awake() {
  kit::CheckRequired(*this);
  // The plug-in judges adverts by the same mapping the rows are drawn from. Those that would
  // change nothing are not raised as events, which is why Update also polls TimesHeard.
  ZukiPlugin::SetSignalLevels(&ConnectionButton::SignalLevel);
  discovered_ = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
      [this](const std::string& id, const std::string& name, int rssi) { AddDevice(id, name, rssi); });
  ready_ = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([this] { CharacteristicsDiscovered(); });
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const std::vector<std::uint8_t>& config) { ZukiInterface_ZukiConfigurationEvent(config); });
}

void ConnectionManager::OnEnable() {
  // The scan starts on the next frame's queue pass. It does not start when the component was
  // disabled in between, nor while a robot is connected: the queue runs before the hub's start,
  // which is where a hub opened with a robot connected switches this component off.
  MainThreadRunner::AddCommand([self = ref<ConnectionManager>()] {
    // The queued command holds a Ref instead of the bare pointer, since the component may be
    // destroyed before the queue runs.
    auto* manager = self.Get();
    if (manager && manager->isActiveAndEnabled() && ZukiPlugin::ConnectionState() != ZukiPlugin::StateConnected)
      manager->StartScan();
  });
}

void ConnectionManager::StartScan() {
  if (scanning) return;
  scanning = true;
  // Gives a fresh scan the full RescanAfter before Update may judge it silent; an old time here
  // would restart it on the next frame.
  lastDeviceFound = Now();
  ZukiPlugin::StartScan();
}

void ConnectionManager::StopScan() {
  if (!scanning) return;
  scanning = false;
  ZukiPlugin::StopScan();
}

void ConnectionManager::Update() {
  // The adverts that would change nothing in a row are only counted by the plug-in: a count that
  // moved on since is a report too.
  for (auto& [id, ref] : buttons)
    if (auto* row = ref.Get())
      if (const std::uint64_t heard = ZukiPlugin::TimesHeard(id); heard != row->heard) {
        row->heard = heard;
        row->time = lastDeviceFound = Now();
      }
  // Restarts only while disconnected, so a connection being made or already up is left alone.
  // StopScan has to come first because StartScan returns at once while the flag is set.
  if (scanning && Now() - lastDeviceFound > RescanAfter && ZukiPlugin::ConnectionState() == ZukiPlugin::StateDisconnected) {
    StopScan();
    StartScan();
  }
  // Runs after the counts above have refreshed the times, so a device heard only through the
  // counter is not dropped. An entry whose row object is already gone is erased as well.
  for (auto it = buttons.begin(); it != buttons.end();) {
    auto* row = it->second.Get();
    if (!row || Now() - row->time >= ForgetAfter) {
      if (row) engine::Destroy(row->gameObject());
      ZukiPlugin::TellNextAdvert(it->first);  // heard again, it gets a row again
      it = buttons.erase(it);
    } else {
      // Asks for a frame when this row falls due, so it leaves the list on time even if nothing
      // else needs drawing.
      engine::FrameDemand::ByFrameTime(row->time + ForgetAfter);
      ++it;
    }
  }
  if (scanning) engine::FrameDemand::ByFrameTime(lastDeviceFound + RescanAfter);
  if (buttons.empty()) SetShown(view_.spinner.Get(), true);
}

void ConnectionManager::OnDisable() {
  StopScan();
  for (auto& [id, row] : buttons)
    if (auto* r = row.Get()) engine::Destroy(r->gameObject());
  buttons.clear();
}

void ConnectionManager::OnDestroy() {
  discovered_ = {};
  ready_ = {};
  configuration_ = {};
  StopScan();
}

void ConnectionManager::AddDevice(const std::string& identifier, const std::string& name, int rssi) {
  // Reports can still arrive while the page is disabled; a row made then would escape the clean-up
  // that OnDisable has already done.
  if (!isActiveAndEnabled()) return;
  lastDeviceFound = Now();
  const std::string advertised = name.empty() ? "<Unknown>" : name;
  ConnectionButton* row = nullptr;
  if (auto it = buttons.find(identifier); it != buttons.end()) row = it->second.Get();
  if (!row) {
    // Once when a device appears: every scan hears each device again.
    engine::Log::Info("AddDevice: " + engine::EscapeForLog(identifier) + " name: " + engine::EscapeForLog(advertised) + " rssi: " + std::to_string(rssi));
    if (!view_.rowTemplate || !view_.layout.Get()) {
      engine::Log::Error("ConnectionManager: no row template or list to show " + identifier);
      return;
    }
    auto* object = engine::Instantiate(view_.rowTemplate, view_.layout->gameObject());
    row = object ? object->GetComponent<ConnectionButton>() : nullptr;
    if (!row) {
      engine::Log::Error("ConnectionManager: the row template carries no ConnectionButton");
      if (object) engine::Destroy(object);
      return;
    }
    row->deviceId = identifier;
    buttons[identifier] = row->ref<ConnectionButton>();
  }

  bool robot = false;
  const std::string shown = ShownName(advertised, &robot);
  if (robot && !row->zuki) {
    row->zuki = true;
    // A robot first heard without its name was hidden as a stranger; now that its name is known it
    // belongs in the list.
    row->gameObject()->SetActive(true);
  }
  // A stranger's row is hidden but kept, with its time and count up to date, so ShowAllDevices can
  // reveal it without waiting for another advert.
  if (!row->zuki && !showAllDevices) row->gameObject()->SetActive(false);
  row->time = Now();
  // Stored together with the time, so that Update does not take this same advert for a new one.
  row->heard = ZukiPlugin::TimesHeard(identifier);
  row->SetRSSI(rssi);
  engine::Text* label = row->view().name.Get();
  if (!label) label = row->gameObject()->GetComponentInChildren<engine::Text>(true);
  kit::SetText(label, name.empty() ? kit::Text::Key("connection.unknown") : kit::Text::Plain(shown));
  if (row->zuki || showAllDevices) SetShown(view_.spinner.Get(), false);
}

void ConnectionManager::ShowAllDevices(bool show) {
  showAllDevices = show;
  for (auto& [id, ref] : buttons)
    if (auto* row = ref.Get(); row && !row->zuki) row->gameObject()->SetActive(show);
}

void ConnectionManager::CharacteristicsDiscovered() {
  if (!isActiveAndEnabled()) return;
  SendHandshake();
}

void ConnectionManager::ZukiInterface_ZukiConfigurationEvent(const std::vector<std::uint8_t>&) {
  if (!isActiveAndEnabled()) return;
  // The scan ends before the event is raised, so subscribers find it already stopped.
  StopScan();
  if (!ZukiInterface::Zuki_2()) engine::Preferences::SetInt("old_zuki", 1);  // saves at once
  if (ZukiConnectedEvent.HasSubscribers()) ZukiConnectedEvent.Raise();
}
