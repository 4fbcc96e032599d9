#pragma once
// DatagramHost: a small UDP transport: announcements for discovery, and connections with one
// reliable, ordered channel each (the Wi-Fi robot link).
//
// Everything happens inside Poll, called once a frame on the main thread: it never blocks and
// hands out at most one event. Timers (resends, keep-alive, time-outs) run on engine::RealTime.
// The wire format is in DatagramPacket.h.
#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/DatagramPacket.h"

namespace engine {

struct DatagramHostDef {
  std::string bindAddress = "0.0.0.0";  // IPv4 address to listen on (a setting; tests use 127.0.0.1)
  int port = 0;                         // 0 picks a free port (LocalPort tells which)
  int maxConnections = 1;
  // Whether peers may open connections to this host (a robot's side). The app only connects out,
  // so a stranger cannot take its one connection and feed it robot data.
  bool acceptIncoming = false;
  double timeoutSeconds = 5.0;  // a peer silent this long is dropped; an unanswered connect fails
  double pingSeconds = 1.0;     // an idle connection sends a keep-alive this often
  double resendSeconds = 0.2;   // unacknowledged data and connect requests are sent again
};

enum class DatagramEventType { Nothing, Data, Connect, Disconnect, Broadcast };

struct DatagramEvent {
  DatagramEventType type = DatagramEventType::Nothing;
  int connectionId = 0;            // Data, Connect, Disconnect
  std::vector<std::uint8_t> data = {};  // Data: the message; Broadcast: the announcement's message
  std::string address = {};        // the peer's IPv4 address as text
  int port = 0;                    // the peer's port
};

// Why a host could not be opened.
enum class DatagramOpenError { None, BadAddress, PortTaken, NotAllowed, Other };

class DatagramHost;
struct DatagramOpen {
  std::unique_ptr<DatagramHost> host;  // null when it failed
  DatagramOpenError error = DatagramOpenError::None;
};

class DatagramHost {
public:
  // Largest message of Send and of an announcement; longer ones are refused.
  static constexpr std::size_t MaxMessageSize = 1024;

  // Opens the socket; null (and a log line) when the address is bad or the port is taken.
  static std::unique_ptr<DatagramHost> Open(const DatagramHostDef& def) { return TryOpen(def).host; }
  // The same, saying why it failed.
  static DatagramOpen TryOpen(const DatagramHostDef& def);
  ~DatagramHost();
  DatagramHost(const DatagramHost&) = delete;
  DatagramHost& operator=(const DatagramHost&) = delete;

  int LocalPort() const { return localPort_; }

  // Receive announcements that carry exactly these credentials (discovery on); others are dropped.
  void SetBroadcastCredentials(const BroadcastCredentials& credentials);
  // Discovery off: announcements are dropped.
  void StopBroadcastReceive();
  // Sends one announcement to address:port (robots announce themselves; the simulated robot too).
  bool SendBroadcast(const std::string& address, int port, const BroadcastCredentials& credentials,
                     std::span<const std::uint8_t> message);

  // Starts a connection; returns its id, or 0 when the address is bad or the host is full.
  // A Connect event follows once the peer accepts, a Disconnect event when it never does.
  int Connect(const std::string& address, int port);
  // Queues a message on the connection's reliable channel; false for an unknown or unready
  // connection or a message over MaxMessageSize.
  bool Send(int connectionId, std::span<const std::uint8_t> data);
  // Tells the peer and forgets the connection (no local Disconnect event).
  void Disconnect(int connectionId);
  bool IsConnected(int connectionId) const;

  // Runs timers and reads datagrams until one gives an event; Nothing when none is waiting.
  DatagramEvent Poll();
  // Blocks until a datagram is readable or `maxMilliseconds` passed (tools and tests).
  bool Wait(int maxMilliseconds) const;
  // The socket, for a wait that ends when a datagram arrives.
  int descriptor() const { return socket_; }
  // Whether a connection is open or being opened: its timers run only while the host is polled.
  bool HasConnections() const { return !connections_.empty() || !pending_.empty(); }
  // How often those timers look for something to send again.
  double resendSeconds() const { return def_.resendSeconds; }

private:
  struct Outgoing {
    std::vector<std::uint8_t> bytes;  // the encoded packet
    double lastSent = 0;
  };
  struct Connection {
    int id = 0;
    sockaddr_in peer{};
    std::uint32_t token = 0;
    bool connected = false;
    double started = 0;
    double lastHeard = 0;
    double lastSent = 0;
    double lastConnectSent = 0;
    std::uint16_t nextSendSequence = 0;
    std::uint16_t nextReceiveSequence = 0;
    std::map<std::uint16_t, Outgoing> unacknowledged;
    std::map<std::uint16_t, std::vector<std::uint8_t>> early;  // arrived ahead of order
  };

  DatagramHost(int socket, const DatagramHostDef& def, int localPort);
  void SendTo(const sockaddr_in& to, const DatagramPacket& packet);
  void SendRaw(Connection& c, const std::vector<std::uint8_t>& bytes);
  void RunTimers(double now);
  void Handle(const DatagramPacket& packet, const sockaddr_in& from, double now);
  void HandleData(Connection& c, const DatagramPacket& packet);
  Connection* Find(const sockaddr_in& from, std::uint32_t token);
  void Drop(int id, bool tellLocal);
  DatagramEvent EventFor(DatagramEventType type, const Connection& c) const;

  int socket_ = -1;
  DatagramHostDef def_;
  int localPort_ = 0;
  int nextId_ = 1;
  bool discovery_ = false;
  BroadcastCredentials credentials_;
  std::map<int, Connection> connections_;
  std::deque<DatagramEvent> pending_;
};

}  // namespace engine
