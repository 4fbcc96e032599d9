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
  }
  void onDeviceDiscovered(const std::string&, const std::optional<std::string>&, int) override {}
  void onServicesDiscovered() override {}
  void onCharacteristicsDiscovered() override {}
  void onConnectionStateChanged(int) override {}
  void onDataReceived(const std::uint8_t* data, int size) override {
    std::lock_guard lock(mutex_);
    if (socket_ && data && size > 0) socket_->SendAll(data, static_cast<std::size_t>(size));
  }
  void onDataTransmitted(int) override {}

private:
  std::mutex mutex_;
  engine::TcpSocket* socket_ = nullptr;
};

SimTcpServer::SimTcpServer(SimConfig config, const std::string& host, int port)
    : robot_(std::make_unique<SimRobot>(std::move(config), SimRobot::Clock::RealTime)),
      callback_(std::make_unique<SocketCallback>()),
      listener_(engine::TcpSocket::Listen(host, port)) {
  robot_->setCallback(callback_.get());
  if (!listener_.Valid()) {
    engine::Log::Error("Simulated robot: cannot listen on " + host + ":" + std::to_string(port));
    return;
  }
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
    engine::TcpSocket connection = listener_.Accept(0.05);
    if (!connection.Valid()) continue;
    bool open = false;
    while (!stop_) {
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
    robot_->CloseLink();
    // The frames already taken arrive first; what the robot answers meanwhile still goes to this
    // connection, never to the next one.
    const double closeBy = engine::RealTime::SinceStartup() + 1.0;
    while (robot_->Connected() && !stop_ && engine::RealTime::SinceStartup() < closeBy)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    callback_->Attach(nullptr);
    engine::Log::Info("Simulated robot: app disconnected");
  }
}

}  // namespace sim
