#pragma once
// SimWiFiLink: the simulated robot on the Wi-Fi datagram link. It announces the robot under its
// current name to the app's datagram host, takes the app's connection and then streams the
// robot's unprompted reports over it: the battery report at once and again whenever charge or
// power source change. Commands never come this way; they reach the robot through the plug-in.
//
// Not thread-safe: one thread steps it (the app's main thread, or a test's stepping thread).
// Announcements go to one address (a loopback one in tests), never to a broadcast address.
#include <memory>
#include <string>
#include <utility>

#include "engine/net/DatagramHost.h"
#include "sim/SimDatagramPeer.h"

namespace sim {

class SimRobot;

struct SimWiFiDef {
  std::string bindAddress = "127.0.0.1";  // where the robot's datagram side listens
  int port = 0;                           // 0: a free port
  std::string appAddress = "127.0.0.1";   // the app's datagram host, to which it announces itself
  int appPort = 32123;
  engine::BroadcastCredentials credentials;  // what the app's host listens for
  double announcePeriod = 1.0;               // seconds
};

class SimWiFiLink {
public:
  // `robot` must outlive the link.
  SimWiFiLink(SimRobot& robot, SimWiFiDef def);
  bool Open() const { return peer_->Open(); }
  int LocalPort() const { return peer_->LocalPort(); }
  bool Connected() const { return peer_->Connected(); }

  // Advances the link by `seconds`: due announcements go out, the app's connect is taken in and
  // the reports that fell due are sent.
  void Step(double seconds);

  SimDatagramPeer& peer() { return *peer_; }

private:
  SimRobot& robot_;
  std::unique_ptr<SimDatagramPeer> peer_;
  bool wasConnected_ = false;
  std::pair<int, int> sentBattery_{-1, -1};  // capacity and mode last reported on this link
};

}  // namespace sim
