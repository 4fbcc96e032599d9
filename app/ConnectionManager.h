#pragma once
// ConnectionManager : engine::Component. The connection page of the hub: scans while enabled, lists
// the devices the plug-in hears (robots marked and shortened, others hidden unless asked for), and
// once a tapped robot's link is ready sends the connect handshake; the first configuration report
// after it completes the connection.
// ConnectionButton : engine::Component. One listed device: its name, signal dot and connect control,
// with up to three connect attempts per tap.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

class ConnectionButton : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr int Attempts = 3;

  // The row's parts, from its template.
  struct View {
    engine::Ref<engine::Text> name;          // the shown device name
    engine::Ref<engine::GameObject> button;  // the connect control, hidden while connecting
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::Image> circle;       // the signal: bars in the signal's colour
    engine::Ref<engine::Text> rssi;          // the number, for those who read it (hidden in the app:
                                             // a strength within the shown level is not raised)
    engine::Ref<engine::Selectable> tapArea;  // the whole row; takes no second tap while connecting
  };
  explicit ConnectionButton(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  std::string deviceId;
  double time = 0;    // app clock, seconds: the last report of the device
  std::uint64_t heard = 0;  // ZukiPlugin::TimesHeard when `time` was taken
  bool zuki = false;  // the device once advertised a robot name; never cleared
  int attempts = 0;  // connect attempts left

  // The signal strength in dBm: the number, and the bars (one to four, SignalBars) green from -49,
  // yellow from -64, else red.
  void SetRSSI(int value);
  static int SignalBars(int dbm);
  // What the row shows of a strength, as one number: its bars and its colour.
  static int SignalLevel(int dbm);
  // Bound to the row's connect control.
  void Connect();
  // Handler of the plug-in's link state: each disconnect uses up an attempt or gives the control back.
  void RefreshConnectionState(int state);

  static engine::Color SignalColor(int dbm);

protected:
  // Awake: subscribed from creation, so a row made and torn down in one frame leaves nothing behind.
  void Awake() override;
  void OnDestroy() override;

private:
  void ShowBusy(bool busy);
  View view_;
  engine::Subscription state_;
};

class ConnectionManager : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr double RescanAfter = 1.0;      // seconds without a report before the scan restarts
  static constexpr double ForgetAfter = 30.0;     // seconds after which a silent device leaves the list
  static constexpr std::size_t NameLimit = 16;    // longer shown names are cut and get "..."

  struct View {
    engine::Ref<engine::Transform> layout;   // rows are placed under it
    engine::Ref<engine::GameObject> spinner;  // optional: shown while no device is listed
    engine::Template rowTemplate;             // builds a row carrying a ConnectionButton
  };
  explicit ConnectionManager(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  using ZukiConnectedEventHandler = engine::Event<>::Handler;
  engine::Event<> ZukiConnectedEvent;

  double lastDeviceFound = 0;
  bool showAllDevices = false;
  std::map<std::string, engine::Ref<ConnectionButton>> buttons;
  bool scanning = false;

  void StartScan();
  void StopScan();
  void ShowAllDevices(bool show);

  // Handlers (public so that the plug-in's events and tests reach them alike).
  void AddDevice(const std::string& identifier, const std::string& name, int rssi);
  void CharacteristicsDiscovered();
  void ZukiInterface_ZukiConfigurationEvent(const std::vector<std::uint8_t>& config);

  // The name a row shows for an advertised name: without the robot prefix, at most 16 characters
  // and "...". `robot` tells whether the name carries the prefix. An empty name is "<Unknown>"
  // (the row shows it in the user's language).
  static std::string ShownName(const std::string& advertised, bool* robot = nullptr);
  // The five frames that bring a freshly linked robot up: application mode, time, version, battery,
  // configuration, in this order (also sent after a reconnection).
  static void SendHandshake();

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  View view_;
  engine::Subscription discovered_, ready_, configuration_;
};
