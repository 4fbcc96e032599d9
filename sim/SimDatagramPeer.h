#pragma once
// SimDatagramPeer: the simulated robot's Wi-Fi side. A second endpoint on the app's datagram
// transport that announces the robot by name, accepts the app's connection and sends it whole
// frames in datagrams of at most 1024 bytes, on request also a frame split over two datagrams,
// a burst of datagrams or a disconnect. Data the app sends on this link is recorded as
// unexpected (commands always go over the plug-in).
//
// Stepped: announcements fall due in Step; the transport's own timers run on engine::RealTime.
// Tests use loopback addresses only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/DatagramHost.h"

namespace sim {

struct SimDatagramConfig {
  std::string name = "SimRobot";            // announced as UTF-8 bytes
  engine::BroadcastCredentials credentials;  // what the app listens for (a wrong key is ignored there)
  double announcePeriod = 1.0;               // seconds
  bool announceTwice = false;                // each announcement sent twice in a row
  std::string bindAddress = "127.0.0.1";
  int port = 0;  // 0: any free port
};

class SimDatagramPeer {
public:
  using Bytes = std::vector<std::uint8_t>;

  explicit SimDatagramPeer(SimDatagramConfig config);
  bool Open() const { return host_ != nullptr; }
  int LocalPort() const;

  // Announces to the app's host from now on, at once and then every period.
  void AnnounceTo(const std::string& address, int port);
  void StopAnnouncing();
  // The name of the next announcements.
  void SetName(std::string name) { config_.name = std::move(name); }
  // Advances the peer's clock: due announcements go out; connects, data and disconnects are taken in.
  void Step(double seconds);

  bool Connected() const { return connectionId_ != 0; }
  // The frames packed whole into as few datagrams of at most 1024 bytes as they fit.
  void SendFrames(const std::vector<Bytes>& frames);
  // One frame cut after `firstPart` bytes into two datagrams.
  void SendSplitFrame(const Bytes& frame, std::size_t firstPart);
  // `count` datagrams of one frame each, all at once.
  void SendBurst(const Bytes& frame, int count);
  void Disconnect();

  // Datagrams the app sent on the connection.
  std::vector<Bytes> Unexpected() const { return unexpected_; }

  // [command][length][body].
  static Bytes Frame(std::uint8_t command, const Bytes& body);

private:
  void Announce();
  void Send(const Bytes& datagram);

  SimDatagramConfig config_;
  std::unique_ptr<engine::DatagramHost> host_;
  std::string appAddress_;
  int appPort_ = 0;
  bool announcing_ = false;
  double now_ = 0;
  double nextAnnounce_ = 0;
  int connectionId_ = 0;
  std::vector<Bytes> unexpected_;
};

}  // namespace sim
