#pragma once
// Rows of the connection page that belong to the Wi-Fi side: the row that connects the Wi-Fi
// robot link (ConnectionButtonNetwork) and one row of a Wi-Fi network list (Network).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class ZukiNetwork;

// ConnectionButtonNetwork : engine::Component. Connects the Wi-Fi link to the address the screen
// gives; no retries and no handshake.
class ConnectionButtonNetwork : public engine::Component {
public:
  std::string address;
  int port = 0;
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::GameObject> spinner;

  void Connect();
  void RefreshConnectionState(int state);

protected:
  // Start: the scene's Wi-Fi receiver is found and followed.
  void Start() override;
  void OnDestroy() override;

private:
  void ShowBusy(bool busy);
  engine::Ref<ZukiNetwork> network_;
  engine::Subscription state_;
};

// Network : engine::Component. One Wi-Fi network: its name and a signal picture.
class Network : public engine::Component {
public:
  engine::Ref<engine::Text> ssid;
  engine::Ref<engine::Image> signal;
  std::vector<engine::SpritePtr> levels;  // weakest first

  void SetSSID(const std::string& name);
  void SetStrength(int rssi);
  // The index into n levels for a signal of `rssi` dBm.
  static int Level(int rssi, int n);
};
