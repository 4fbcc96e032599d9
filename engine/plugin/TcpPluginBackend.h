#pragma once
// TcpPluginBackend: the robot plug-in over a TCP connection, for a robot that runs as another
// program (the simulated robot's server, or anything that speaks the robot's side of the
// protocol). The socket carries the robot's byte stream as it is, both ways; discovery,
// connection states and transmit reports are made here, the way the Bluetooth plug-in makes them.
//
// While scanning and not connected it tries the port once per advertising period, without
// waiting on it, and advertises one device, "tcp:HOST:PORT" named "ZW_" + name, each time the
// port accepts; that trial connection is closed at once without a byte sent. A robot program that
// is gone is therefore not advertised, as a robot that is switched off is not.
// Connecting opens the socket: states 1 then 2, services, ready; a refused connection gives 1
// then 0. The peer closing gives state 0. Callbacks come from the backend's own thread, which
// sleeps in one poll over the socket and a wake-up descriptor that every queued call signals.
#include <deque>
#include <mutex>
#include <optional>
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
    // Advertised as "ZW_" + name, until a rename sent over the link replaces it.
    std::string name = "TCP";
    std::string wifiSsid;  // what getWiFiSSID reports
    double advertisingPeriodSeconds = 0.3;  // also how often the port is tried while scanning
    double connectTimeoutSeconds = 3.0;     // a connection not made by then fails (state 0)
  };

  // The run option "tcp:HOST:PORT" or "tcp:HOST:PORT,name=NAME": HOST numeric (an IPv6 address
  // may be written in brackets), PORT 1-65535, NAME 1-16 printable ASCII characters. Nullopt when
  // the option does not have that form.
  static std::optional<Settings> FromOption(const std::string& option);

  explicit TcpPluginBackend(Settings settings);
  ~TcpPluginBackend() override;
  TcpPluginBackend(const TcpPluginBackend&) = delete;
  TcpPluginBackend& operator=(const TcpPluginBackend&) = delete;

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

  void Queue(Request request);
  void Wake() const;
  void Run();
  void Handle(Request& request, PluginCallback* cb);
  void Connected(PluginCallback* cb);
  void FailConnect(PluginCallback* cb);
  void Lost(PluginCallback* cb);
  void Receive(PluginCallback* cb);
  void StartProbe();
  void FinishProbe(PluginCallback* cb);
  void Advertise(PluginCallback* cb);

  Settings settings_;
  std::mutex mutex_;
  std::deque<Request> requests_;        // guarded by mutex_
  bool scanning_ = false;               // guarded by mutex_
  bool stop_ = false;                   // guarded by mutex_
  PluginCallback* callback_ = nullptr;  // guarded by mutex_
  int counter_ = 0;                     // guarded by mutex_
  int wakeFd_ = -1;                     // an eventfd; written by any thread, read by the backend's thread

  // The backend's thread only.
  std::deque<Request> work_;  // taken requests; held back while a connection is under way
  TcpSocket socket_;          // the robot's connection
  TcpSocket connecting_;      // a connection under way
  double connectDeadline_ = 0;
  TcpSocket probe_;           // a trial connection under way while scanning
  double nextProbe_ = 0;      // real time, seconds
  std::string advertisedName_;

  std::thread thread_;
};

}  // namespace engine
