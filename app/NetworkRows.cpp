#include "app/NetworkRows.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "link/ZukiNetwork.h"

void ConnectionButtonNetwork::Start() {
  auto* network = ZukiNetwork::Instance();
  if (!network) {
    engine::Log::Warning("ConnectionButtonNetwork: no Wi-Fi receiver in the scene");
    return;
  }
  network_ = network->ref<ZukiNetwork>();
  state_ = network->ConnectionStateChangedEvent.Subscribe([this](int state) { RefreshConnectionState(state); });
}

void ConnectionButtonNetwork::OnDestroy() { state_ = {}; }

void ConnectionButtonNetwork::ShowBusy(bool busy) {
  if (auto* b = button.Get()) b->SetActive(!busy);
  if (auto* s = spinner.Get()) s->SetActive(busy);
}

void ConnectionButtonNetwork::Connect() {
  auto* network = network_.Get();
  if (!network) {
    engine::Log::Warning("ConnectionButtonNetwork: no Wi-Fi receiver to connect " + address);
    return;
  }
  network->Connect(address, port);
  ShowBusy(true);
}

void ConnectionButtonNetwork::RefreshConnectionState(int state) {
  if (state == 0) ShowBusy(false);
}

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
