/*
 * Lists Wi-Fi robots and lets each row connect to its own. WiFiRobotList adds the configured robot
 * when enabled, then follows the receiver's announcements, and AddRobot turns each new address and
 * port into a row. A row's Connect goes to the one shared ZukiNetwork, whose state changes reach
 * every started row, so a row compares the peer's address and port with its own to tell whether
 * the link is its. The configured address has to be set before the list is enabled, because it is
 * read there.
 */
#include "app/NetworkRows.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ZukiNetwork.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"

// Without a receiver network_ stays empty, and a later Connect only logs.
void ConnectionButtonNetwork::Start() {
  auto* network = ZukiNetwork::Instance();
  if (!network) {
    engine::Log::Warning("ConnectionButtonNetwork: no Wi-Fi receiver in the scene");
    return;
  }
  network_ = network->ref<ZukiNetwork>();
  state_ = network->ConnectionStateChangedEvent.Subscribe([this](int state) { RefreshConnectionState(state); });
}

// The handler captures this, so the subscription has to end with the row.
void ConnectionButtonNetwork::OnDestroy() { state_ = {}; }

void ConnectionButtonNetwork::ShowBusy(bool busy) {
  if (auto* b = button.Get()) b->SetActive(!busy);
  if (auto* s = spinner.Get()) s->SetActive(busy);
}

// The port counts too: two robots at one address with different ports are separate rows.
bool ConnectionButtonNetwork::Mine(const ZukiNetwork& network) const {
  return network.peerAddress == address && network.peerPort == port;
}

void ConnectionButtonNetwork::Connect() {
  auto* network = network_.Get();
  if (!network) {
    engine::Log::Warning("ConnectionButtonNetwork: no Wi-Fi receiver to connect " + address);
    return;
  }
  if (auto* t = status.Get()) t->SetText("");
  network->Connect(address, port);
  ShowBusy(true);
}

// States other than 0 and 2 change nothing, so the spinner that Connect started keeps turning
// until one of those two arrives.
void ConnectionButtonNetwork::RefreshConnectionState(int state) {
  if (state == 0) {
    ShowBusy(false);
    if (auto* t = status.Get()) t->SetText("");
    return;
  }
  if (state != 2) return;
  auto* network = network_.Get();
  const bool mine = network && Mine(*network);
  if (auto* b = button.Get()) b->SetActive(!mine);
  if (auto* s = spinner.Get()) s->SetActive(false);
  // The link brings only the robot's reports; its commands need the Bluetooth link, so the row
  // must not claim a connection the child could drive the robot over.
  if (auto* t = status.Get()) t->SetText(mine ? Zukiworks::Localization::Vocabulary::Instance().Item("hub.wifi_reports_only") : "");
}

// Spreads -100 to -55 dBm evenly over the levels and rounds down. With n = 4, -80 gives 20 * 3 /
// 45 = 1.33, so level 1, and -56 gives 2.93, so still level 2; the top level 3 starts at -55. No
// levels at all gives -1, which SetStrength takes as leaving the picture alone.
int Network::Level(int rssi, int n) {
  if (n <= 0) return -1;
  if (rssi < -99) return 0;
  if (rssi >= -55) return n - 1;
  return static_cast<int>(static_cast<double>(rssi + 100) * (n - 1) / 45.0);
}

void Network::SetSSID(const std::string& name) {
  if (auto* t = ssid.Get()) t->SetText(name);
}

void Network::SetStrength(int rssi) {
  const int level = Level(rssi, static_cast<int>(levels.size()));
  if (auto* image = signal.Get(); image && level >= 0) image->SetSprite(levels[static_cast<std::size_t>(level)]);
}

// ---- WiFiRobotList -----------------------------------------------------------------------------

std::string WiFiRobotList::DeafKey(const ZukiNetwork* receiver) {
  using E = engine::DatagramOpenError;
  // A missing receiver counts as no error here, so the page shows no note for it.
  switch (receiver ? receiver->hostError() : E::None) {
    case E::None: return {};
    case E::PortTaken: return "hub.wifi_deaf.port_taken";
    case E::NotAllowed: return "hub.wifi_deaf.not_allowed";
    case E::BadAddress: return "hub.wifi_deaf.bad_address";
    case E::Other: break;
  }
  return "hub.wifi_deaf.other";
}

void WiFiRobotList::OnEnable() {
  // The label is address:port, as no announced name is known yet. The row keeps it when the robot
  // announces itself later, because AddRobot returns early for a listed address and port.
  if (!configuredAddress.empty()) AddRobot(configuredAddress, configuredPort, configuredAddress + ":" + std::to_string(configuredPort));
  // Rows kept from an earlier enabling may show a network the device has since left.
  for (auto& r : rows_)
    if (auto* row = r.row.Get()) ShowNetwork(row->gameObject());
  auto* receiver = ZukiNetwork::Instance();
  // A receiver without its host hears nobody: the page says so instead of listing nothing.
  const std::string deaf = DeafKey(receiver);
  if (auto* note = view_.deafNote.Get()) {
    note->gameObject()->SetActive(!deaf.empty());
    if (!deaf.empty()) kit::SetText(note, kit::Text::Key(deaf));
  }
  if (!receiver) return;  // logged by the rows; the section then lists only the configured robot
  // Subscribed before the scan starts, so that an early announcement is not missed.
  discovered_ = receiver->DeviceDiscoveredEvent.Subscribe(
      [this](const std::string& address, int port, const std::string& name) { AddRobot(address, port, name); });
  receiver->StartScan();
}

void WiFiRobotList::ShowNetwork(engine::GameObject* row) const {
  auto* network = row ? row->GetComponent<Network>() : nullptr;
  if (!network) return;
  const std::string ssid = ZukiPlugin::GetWiFiSSID();
  network->SetSSID(ssid.empty() ? Zukiworks::Localization::Vocabulary::Instance().Item("hub.wifi_none") : ssid);
  // -100 picks the weakest picture when there is no network; the fixed -50 lies above -55 and so
  // picks the strongest.
  network->SetStrength(ssid.empty() ? -100 : NetworkSignal);
}

void WiFiRobotList::OnDisable() {
  // An active subscription means this list began a scan, so this test has to come before
  // discovered_ is cleared.
  if (auto* receiver = ZukiNetwork::Instance(); receiver && discovered_.Active()) receiver->StopScan();
  discovered_ = {};
  // Announced robots are heard again at the next scan; the configured one stays.
  for (auto& r : rows_)
    if (!r.configured)
      if (auto* row = r.row.Get()) engine::Destroy(row->gameObject());
  // A configured row whose object is gone is dropped as well.
  std::erase_if(rows_, [](const Row& r) { return !r.configured || !r.row.Get(); });
}

void WiFiRobotList::OnDestroy() { discovered_ = {}; }

void WiFiRobotList::AddRobot(const std::string& address, int port, const std::string& name) {
  // Only living rows count as duplicates, so a robot whose row was destroyed can be listed again.
  for (auto& r : rows_)
    if (auto* row = r.row.Get(); row && row->address == address && row->port == port) return;
  auto* layout = view_.layout.Get();
  if (!layout || !view_.rowTemplate) return;
  ConnectionButtonNetwork* row = view_.rowTemplate(layout->gameObject(), name.empty() ? address : name);
  if (!row) return;
  row->address = address;
  row->port = port;
  ShowNetwork(row->gameObject());
  // An announced robot that matches the setting is marked configured too, and its row survives
  // OnDisable.
  rows_.push_back({row->ref<ConnectionButtonNetwork>(), address == configuredAddress && port == configuredPort});
}

std::vector<engine::Ref<ConnectionButtonNetwork>> WiFiRobotList::rows() const {
  std::vector<engine::Ref<ConnectionButtonNetwork>> out;
  for (const auto& r : rows_)
    if (r.row.Get()) out.push_back(r.row);
  return out;
}

namespace {
// The setting is static and outlives any list; the reset returns it to the empty address, which
// OnEnable reads as none.
const engine::StaticState::Registrar kRegistered("app.wifi_robots", [] {
  WiFiRobotList::configuredAddress.clear();
  WiFiRobotList::configuredPort = 0;
});
}  // namespace
