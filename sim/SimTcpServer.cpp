#include "sim/SimTcpServer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sim {

// The robot's side of the socket: its byte deliveries go out; the plug-in's other reports
// (discovery, states, transmit reports) belong to the app's backend and are not sent.
class SimTcpServer::SocketCallback : public engine::PluginCallback {
public:
  void Attach(engine::TcpSocket* socket) {
    std::lock_guard lock(mutex_);
    socket_ = socket;
    ended_ = false;
  }
  // The robot ended the link itself since the last Attach.
  bool Ended() const { return ended_; }
  void onDeviceDiscovered(const std::string&, const std::optional<std::string>&, int) override {}
  void onServicesDiscovered() override {}
  void onCharacteristicsDiscovered() override {}
  // The robot reports only a link it ends itself; the bytes it sent before are on the socket.
  void onConnectionStateChanged(int state) override {
    if (state == 0) ended_ = true;
  }
  void onDataReceived(const std::uint8_t* data, int size) override {
    std::lock_guard lock(mutex_);
    if (socket_ && data && size > 0) socket_->SendAll(data, static_cast<std::size_t>(size));
  }
  void onDataTransmitted(int) override {}

private:
  std::mutex mutex_;
  engine::TcpSocket* socket_ = nullptr;
  std::atomic<bool> ended_{false};
};

SimTcpServer::SimTcpServer(SimConfig config, const std::string& host, int port)
    : robot_(std::make_unique<SimRobot>(std::move(config), SimRobot::Clock::RealTime)),
      callback_(std::make_unique<SocketCallback>()),
      host_(host),
      listener_(engine::TcpSocket::Listen(host, port)) {
  robot_->setCallback(callback_.get());
  if (!listener_.Valid()) {
    engine::Log::Error("Simulated robot: cannot listen on " + host + ":" + std::to_string(port));
    return;
  }
  port_ = listener_.LocalPort();
  thread_ = std::thread([this] { Serve(); });
}

SimTcpServer::~SimTcpServer() { Stop(); }

void SimTcpServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  robot_->Shutdown();
  robot_->setCallback(nullptr);
}

// A session starts with the app's first bytes (the app sends its handshake as soon as the link is
// ready), so a connection that ends without a byte, such as the app's trial of the port while it
// scans, never opens the robot's link.
void SimTcpServer::Serve() {
  while (!stop_) {
    if (!ListenWhileAdvertising()) continue;
    engine::TcpSocket connection = listener_.Accept(0.05);
    if (!connection.Valid()) continue;
    bool open = false;
    while (!stop_ && !(open && callback_->Ended())) {
      auto bytes = connection.Receive(0.05);
      if (!bytes) break;
      if (bytes->empty()) continue;
      if (!open) {
        engine::Log::Info("Simulated robot: app connected");
        callback_->Attach(&connection);
        robot_->OpenLink();
        open = true;
      }
      robot_->transmitData(reinterpret_cast<const std::int8_t*>(bytes->data()), static_cast<int>(bytes->size()));
    }
    if (!open) continue;
    const bool robotEnded = callback_->Ended();
    // A link the robot ended is closed already: closing it again would cut its silence short.
    if (!robotEnded) robot_->CloseLink();
    // The port refuses before the app can see the link end: the app scans again at once, and a
    // trial the listener's backlog took meanwhile would list a robot that is away.
    if (!robot_->Advertising()) StopListening();
    // The frames already taken arrive first; what the robot answers meanwhile still goes to this
    // connection, never to the next one.
    const double closeBy = engine::RealTime::SinceStartup() + 1.0;
    while (robot_->Connected() && !stop_ && engine::RealTime::SinceStartup() < closeBy)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    callback_->Attach(nullptr);
    connection.CloseGracefully();  // the app reads every byte the robot sent, then the end
    engine::Log::Info(robotEnded ? "Simulated robot: the robot ended the link" : "Simulated robot: app disconnected");
  }
}

void SimTcpServer::StopListening() {
  if (!listener_.Valid()) return;
  listener_.Close();
  engine::Log::Info("Simulated robot: away (installing or switched off); port " + std::to_string(port_) + " refuses connections");
}

bool SimTcpServer::ListenWhileAdvertising() {
  const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
  if (!robot_->Advertising()) {
    StopListening();
    pause();
    return false;
  }
  if (listener_.Valid()) return true;
  listener_ = engine::TcpSocket::Listen(host_, port_);
  if (!listener_.Valid()) {
    pause();  // the port is not free yet: tried again
    return false;
  }
  engine::Log::Info("Simulated robot: back, serving on port " + std::to_string(port_));
  return true;
}

}  // namespace sim
