#pragma once
// ZukiPlugin: the app's side of the robot plug-in. It forwards calls to the installed backend,
// keeps the connection state and the names of the robots seen, feeds received bytes into the
// frame layer at once on the plug-in's thread, and raises its events on the main thread.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/plugin/PluginBackend.h"
#include "engine/routine/Routine.h"

class ZukiPlugin {
public:
  static constexpr int StateDisconnected = 0;
  static constexpr int StateConnecting = 1;
  static constexpr int StateConnected = 2;

  // The state last reported by the plug-in, or 0 after DisconnectDevice. Written on the plug-in's
  // thread, read on the main thread.
  static inline std::atomic<int> connectionState{StateDisconnected};
  static int ConnectionState() { return connectionState.load(); }
  // Connected, and the link's characteristics discovered since: commands reach the robot (before,
  // a frame is dropped). Written on the plug-in's thread before the ready event is queued.
  static inline std::atomic<bool> linkReady{false};
  static bool LinkReady() { return linkReady.load(); }
  // The identifier passed to the last ConnectDevice; empty before the first.
  static std::string LastDevice();
  // The display name stored for the last device; "Zuki" when there is none.
  static std::string LastName();
  // Stores `name` as the last device's display name (after a rename); nothing without a last device.
  static void SetLastName(const std::string& name);

  // Takes the backend the app talks to (not owned; it must outlive the plug-in's use) and hands
  // it the callback. Call at start-up on the main thread; from then on callbacks may arrive.
  static void Install(engine::PluginBackend* backend);
  // Stops the backend's thread first, then drops what it queued. Shutdown only.
  static void Shutdown();
  // Back to the state before Install (tests).
  static void Reset();

  // Calls, on the main thread.
  // Starting or stopping a scan raises the next advert of every device again.
  static void StartScan();
  static void StopScan();
  // From this call on, adverts are raised (DeviceDiscoveredEvent) only when they tell something
  // new: a device not raised since the scan began, another name, or a signal of another level.
  // `level` maps a strength (dBm) to what the app's list shows of it. Until then (and after a
  // null), every advert is raised.
  static void SetSignalLevels(int (*level)(int rssi));
  // Adverts heard from `identifier`, raised or not: a list keeps a device that is still heard by
  // this count.
  static std::uint64_t TimesHeard(const std::string& identifier);
  // The next advert of `identifier` is raised even when it repeats the last (its row went).
  static void TellNextAdvert(const std::string& identifier);
  static void ConnectDevice(const std::string& identifier);
  // Disconnects and sets the state to 0; with `notify`, raises ConnectionStateChangedEvent(0) at
  // once on the caller's thread.
  static void DisconnectDevice(bool notify);
  // Sends one frame; returns its transmit counter (-1 without a backend).
  static int TransmitData(const std::vector<std::uint8_t>& data);
  static void EnableLongMessage();
  static std::string GetWiFiSSID();
  static void OpenWiFiSettings();
  static std::vector<std::uint8_t> CompressAudio(const std::vector<float>& input);
  static float GetScreenScale();
  static void ConnectToWiFi(const std::string& ssid);
  static bool CanConnectToWiFi() { return true; }
  static void PrepareWiFi() {}
  static void KillPlugin() {}
  // Test routine nothing starts: reports a connection and discovered services as the plug-in
  // would, then waits one frame and ends.
  static engine::Routine ImitateConnection();

  // Handlers of the plug-in's reports; run on the plug-in's thread.
  static void onDeviceDiscovered(const std::string& identifier, const std::optional<std::string>& name, int rssi);
  static void onServicesDiscovered();
  static void onCharacteristicsDiscovered();
  static void onConnectionStateChanged(int state);
  static void onDataReceived(const std::uint8_t* data, int size);
  static void onDataTransmitted(int counter);

  // Events, raised on the main thread.
  static inline engine::Event<const std::string&, const std::string&, int> DeviceDiscoveredEvent;  // id, name, rssi
  static inline engine::Event<> ServicesDiscoveredEvent;
  // The link is ready for commands: the connect handshake starts here.
  static inline engine::Event<> CharacteristicsDiscoveredEvent;
  static inline engine::Event<int> ConnectionStateChangedEvent;
  // A copy of the received bytes and their count, after they were framed.
  static inline engine::Event<const std::vector<std::uint8_t>&, int> DataReceivedEvent;
  static inline engine::Event<int> DataTransmittedEvent;

  using DeviceDiscoveredEventHandler = decltype(DeviceDiscoveredEvent)::Handler;
  using ServicesDiscoveredEventHandler = decltype(ServicesDiscoveredEvent)::Handler;
  using CharacteristicsDiscoveredEventHandler = decltype(CharacteristicsDiscoveredEvent)::Handler;
  using ConnectionStateChangedEventHandler = decltype(ConnectionStateChangedEvent)::Handler;
  using DataReceivedEventHandler = decltype(DataReceivedEvent)::Handler;
  using DataTransmittedEventHandler = decltype(DataTransmittedEvent)::Handler;

  // The callback proxy handed to the backend; forwards to the handlers above.
  class PluginCallback : public engine::PluginCallback {
  public:
    void onDeviceDiscovered(const std::string& identifier, const std::optional<std::string>& name,
                            int rssi) override {
      ZukiPlugin::onDeviceDiscovered(identifier, name, rssi);
    }
    void onServicesDiscovered() override { ZukiPlugin::onServicesDiscovered(); }
    void onCharacteristicsDiscovered() override { ZukiPlugin::onCharacteristicsDiscovered(); }
    void onConnectionStateChanged(int state) override { ZukiPlugin::onConnectionStateChanged(state); }
    void onDataReceived(const std::uint8_t* data, int size) override { ZukiPlugin::onDataReceived(data, size); }
    void onDataTransmitted(int counter) override { ZukiPlugin::onDataTransmitted(counter); }
  };
};
