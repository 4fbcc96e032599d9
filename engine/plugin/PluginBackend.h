#pragma once
// The robot plug-in: the calls the app makes into the native robot link and the
// callbacks it gets back. One backend is installed for the process (the simulated
// robot by default, or a loopback TCP link to a robot in another process).
//
// Callbacks arrive on the backend's own thread (or on the thread that steps a test
// backend), one at a time and in order; never synchronously inside a call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Callback interface of the plug-in. The names are the plug-in's own.
class PluginCallback {
public:
  virtual ~PluginCallback() = default;
  // A device advertised itself; `name` is missing for a device without a name.
  virtual void onDeviceDiscovered(const std::string& identifier, const std::optional<std::string>& name,
                                  int rssi) = 0;
  virtual void onServicesDiscovered() = 0;
  // The link is ready for commands.
  virtual void onCharacteristicsDiscovered() = 0;
  // 0 disconnected, 1 connecting, 2 connected.
  virtual void onConnectionStateChanged(int state) = 0;
  // Bytes from the robot; `data` may be null and `size` 0 (the bridge ignores both).
  virtual void onDataReceived(const std::uint8_t* data, int size) = 0;
  // The frame of the transmitData call that returned `counter` reached the robot.
  virtual void onDataTransmitted(int counter) = 0;
};

// Calls into the plug-in; all made on the main thread.
class PluginBackend {
public:
  virtual ~PluginBackend() = default;

  // Every later report goes to `callback` (null: reports are dropped). Set once, before the first call.
  virtual void setCallback(PluginCallback* callback) = 0;
  virtual void startScan() = 0;
  virtual void stopScan() = 0;
  // Expect state reports 1 then 2, then services and characteristics discovered; or 1 then 0 on failure.
  virtual void connectDevice(const std::string& identifier) = 0;
  virtual void disconnectDevice() = 0;
  // Writes one frame; returns a counter that starts at 0 and grows by one per call. Frames go
  // out in call order and each is reported by onDataTransmitted.
  virtual int transmitData(const std::int8_t* data, int length) = 0;
  // Switches to the long-message mode of first-generation main blocks.
  virtual void enableLongMessage() = 0;
  // The name of the Wi-Fi network the device is on; "" for none.
  virtual std::string getWiFiSSID() = 0;
  // Compressed audio ready to be sent to the robot as a sound file.
  virtual std::vector<std::uint8_t> compressAudio(const std::vector<float>& samples) = 0;
  virtual void connectToWiFi(const std::string& ssid) = 0;
  virtual void openWiFiSettings() = 0;
  virtual float getScreenScale() = 0;

  // Stops the backend's thread; no callback arrives after it returns. Called at shutdown,
  // before the main-thread queue goes away. Safe to call twice.
  virtual void Shutdown() = 0;
};

}  // namespace engine
