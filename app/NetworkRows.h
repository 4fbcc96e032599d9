#pragma once
// Rows of the connection page that belong to the Wi-Fi side: the row that connects the Wi-Fi
// robot link (ConnectionButtonNetwork), one row of a Wi-Fi network list (Network), and the list of
// Wi-Fi robots that fills the page's Wi-Fi section (WiFiRobotList).
#include <functional>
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
  engine::Ref<engine::Text> status;  // optional: says when this row's link is up, and that it carries only reports

  void Connect();
  // 0: the control again. 2: this row's link is up (the spinner gives way to the status), while
  // a row whose attempt another row's connection replaced offers its control again.
  void RefreshConnectionState(int state);

protected:
  // Start: the scene's Wi-Fi receiver is found and followed.
  void Start() override;
  void OnDestroy() override;

private:
  void ShowBusy(bool busy);
  bool Mine(const ZukiNetwork& network) const;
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

// WiFiRobotList : engine::Component. The Wi-Fi section of the connection page: while it is
// enabled the Wi-Fi receiver looks for robots, and each robot that announces itself (and the one
// the settings name) gets a ConnectionButtonNetwork row; its Network row shows the network this
// device is on (in each row's Network). Rows of announced robots go when the section is disabled
// (a robot is connected).
class WiFiRobotList : public engine::Component {
public:
  // Builds a row for a robot at address:port under `parent`, showing `name`.
  using RowTemplate = std::function<ConnectionButtonNetwork*(engine::GameObject* parent, const std::string& name)>;
  struct View {
    engine::Ref<engine::Transform> layout;  // rows are placed under it
    RowTemplate rowTemplate;
    engine::Ref<engine::Text> deafNote{};   // says why robots on Wi-Fi cannot be heard; hidden while they can; optional
  };
  explicit WiFiRobotList(View view) : view_(std::move(view)) {}

  // Setting: a Wi-Fi robot listed before it announces itself (--wifi-robot); empty address: none.
  static inline std::string configuredAddress;
  static inline int configuredPort = 0;
  // The signal shown for the network this device is on, in dBm (the desktop does not measure it).
  static constexpr int NetworkSignal = -50;

  // The vocabulary key that says why the receiver hears no robot; empty while it can.
  static std::string DeafKey(const ZukiNetwork* receiver);
  // Lists the robot at address:port under `name` (once per address and port).
  void AddRobot(const std::string& address, int port, const std::string& name);
  std::vector<engine::Ref<ConnectionButtonNetwork>> rows() const;

protected:
  // Enable: the receiver scans and the rows show the current network. Disable: the scan stops.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void ShowNetwork(engine::GameObject* row) const;
  struct Row {
    engine::Ref<ConnectionButtonNetwork> row;
    bool configured = false;
  };
  View view_;
  std::vector<Row> rows_;
  engine::Subscription discovered_;
};
