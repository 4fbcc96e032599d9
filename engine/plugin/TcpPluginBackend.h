#pragma once
// TcpPluginBackend: the robot plug-in over a TCP connection, for a robot that runs as another
// program (the simulated robot's server, or anything that speaks the robot's side of the
// protocol). The socket carries the robot's byte stream as it is, both ways; discovery,
// connection states and transmit reports are made here, the way the Bluetooth plug-in makes them.
//
// While scanning and not connected it advertises one device, "tcp:HOST:PORT" named "ZW_" + name.
// Connecting opens the socket: states 1 then 2, services, ready; a refused connection gives 1
// then 0. The peer closing gives state 0. Callbacks come from the backend's own thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/plugin/PluginBackend.h"
#include "engine/plugin/TcpSocket.h"

namespace engine {

class TcpPluginBackend : public PluginBackend {
public:
  struct Settings {
    std::string host = "127.0.0.1";  // numeric address of the robot's program
    int port = 0;
    std::string name = "TCP";         // advertised as "ZW_" + name
    std::string wifiSsid;             // what getWiFiSSID reports
    double advertisingPeriodSeconds = 0.3;
  };

  explicit TcpPluginBackend(Settings settings);
  ~TcpPluginBackend() override;

  // The identifier it advertises and accepts in connectDevice.
  std::string Identifier() const;

  void setCallback(PluginCallback* callback) override;
  void startScan() override;
  void stopScan() override;
  void connectDevice(const std::string& identifier) override;
  void disconnectDevice() override;
  int transmitData(const std::int8_t* data, int length) override;
  void enableLongMessage() override {}
  std::string getWiFiSSID() override { return settings_.wifiSsid; }
  std::vector<std::uint8_t> compressAudio(const std::vector<float>& samples) override;
  void connectToWiFi(const std::string& ssid) override;
  void openWiFiSettings() override {}
  float getScreenScale() override { return 1.0f; }
  void Shutdown() override;

private:
  enum class Op { Connect, Disconnect, Transmit };
  struct Request {
    Op op;
    std::string identifier;
    std::vector<std::uint8_t> bytes;
    int counter = 0;
  };

  void Run();
  void Handle(Request& request, PluginCallback* cb);
  void Lost(PluginCallback* cb);

  Settings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> requests_;  // guarded by mutex_
  bool scanning_ = false;         // guarded by mutex_
  bool stop_ = false;             // guarded by mutex_
  PluginCallback* callback_ = nullptr;  // guarded by mutex_
  int counter_ = 0;                     // guarded by mutex_
  TcpSocket socket_;                    // the backend's thread only
  std::thread thread_;
};

}  // namespace engine
