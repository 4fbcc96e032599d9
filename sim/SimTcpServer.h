#pragma once
// SimTcpServer: serves a simulated robot on a loopback TCP port, so the app (with its TCP plug-in
// backend) can drive a robot that runs in another process or thread. One connection at a time:
// accepting it opens the robot's link, its end is a link loss. The robot's reports go out on
// the socket as they are; the app's bytes go to the robot as they come. A link the robot ends
// itself (it restarts to install an update) closes the connection, and while the robot does not
// advertise the port refuses connections, as a robot that is off is not found; it listens on the
// same port again once the robot advertises.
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

  // The port was opened (see Port; it is closed for a while when the robot installs).
  bool Listening() const { return port_ > 0; }
  int Port() const { return port_; }
  SimRobot& Robot() { return *robot_; }
  // Stops accepting, closes the connection and the robot.
  void Stop();

private:
  class SocketCallback;
  void Serve();
  bool ListenWhileAdvertising();
  void StopListening();  // the port refuses connections until the robot advertises again

  std::unique_ptr<SimRobot> robot_;
  std::unique_ptr<SocketCallback> callback_;
  std::string host_;
  engine::TcpSocket listener_;  // the server's thread only, once it runs
  int port_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim
