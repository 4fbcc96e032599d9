#pragma once
// SimTcpServer: serves a simulated robot on a loopback TCP port, so the app (with its TCP plug-in
// backend) can drive a robot that runs in another process or thread. One connection at a time:
// accepting it opens the robot's link, its end is a link loss. The robot's reports go out on
// the socket as they are; the app's bytes go to the robot as they come.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/plugin/TcpSocket.h"
#include "sim/SimRobot.h"

namespace sim {

class SimTcpServer {
public:
  // Listens on host:port (port 0: a free port, see Port). The robot runs in real time.
  SimTcpServer(SimConfig config, const std::string& host, int port);
  ~SimTcpServer();
  SimTcpServer(const SimTcpServer&) = delete;
  SimTcpServer& operator=(const SimTcpServer&) = delete;

  bool Listening() const { return listener_.Valid(); }
  int Port() const { return listener_.LocalPort(); }
  SimRobot& Robot() { return *robot_; }
  // Stops accepting, closes the connection and the robot.
  void Stop();

private:
  class SocketCallback;
  void Serve();

  std::unique_ptr<SimRobot> robot_;
  std::unique_ptr<SocketCallback> callback_;
  engine::TcpSocket listener_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim
