/*
 * Runs peer connections and discovery announcements over one IPv4 UDP socket. Poll drives it:
 * timers run first, then datagrams are read, decoded and passed to Handle, which looks up the
 * connection and queues events in pending_ for Poll to hand out one at a time. Send keeps each
 * encoded packet until its Ack arrives, while RunTimers repeats it; HandleData puts incoming
 * messages back in sequence. The maps and the queue have no locking, so calls on one host must not
 * overlap.
 */
#include "engine/net/DatagramHost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Takes dotted IPv4 text only, as inet_pton resolves no host names. Port 0 passes, so that bind
// can choose one; 65536 is refused here because the 16-bit cast below would turn it into 0.
std::optional<sockaddr_in> MakeAddress(const std::string& address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  if (port < 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return std::nullopt;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  return a;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

std::string AddressText(const sockaddr_in& a) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
  return text;
}

// Sequence numbers wrap at 16 bits; "a before b" within half the range.
bool SequenceBefore(std::uint16_t a, std::uint16_t b) { return static_cast<std::int16_t>(a - b) < 0; }

// Announcements and data are at most 1024 bytes after a header of at most 14.
constexpr std::size_t ReceiveBufferSize = DatagramHost::MaxMessageSize + 64;

constexpr int MaxDatagramsPerPoll = 256;

// Data that arrives this far ahead of the next expected message is dropped (the peer resends it).
constexpr int ReorderWindow = 256;

}  // namespace

DatagramOpen DatagramHost::TryOpen(const DatagramHostDef& def) {
  auto address = MakeAddress(def.bindAddress, def.port);
  if (!address) {
    Log::Error("Datagram host: bad address " + def.bindAddress + ":" + std::to_string(def.port));
    return {nullptr, DatagramOpenError::BadAddress};
  }
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) {
    Log::Error(std::string("Datagram host: no socket: ") + std::strerror(errno));
    return {nullptr, DatagramOpenError::Other};
  }
  if (::bind(s, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    // Saved first, because logging and close may overwrite errno before the result is chosen from
    // it.
    const int error = errno;
    Log::Error("Datagram host: cannot bind " + def.bindAddress + ":" + std::to_string(def.port) + ": " + std::strerror(error));
    ::close(s);
    return {nullptr, error == EADDRINUSE      ? DatagramOpenError::PortTaken
                     : error == EACCES        ? DatagramOpenError::NotAllowed
                     : error == EADDRNOTAVAIL ? DatagramOpenError::BadAddress
                                              : DatagramOpenError::Other};
  }
  // With port 0 in the definition the system picks the port at bind, so the real one is read back
  // from the socket.
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &length);
  return {std::unique_ptr<DatagramHost>(new DatagramHost(s, def, ntohs(bound.sin_port))), DatagramOpenError::None};
}

DatagramHost::DatagramHost(int socket, const DatagramHostDef& def, int localPort)
    : socket_(socket), def_(def), localPort_(localPort) {}

// Disconnect erases the entry it is given, so the loop takes the first one until the map is empty.
// The socket must close last, since each goodbye is sent through it.
DatagramHost::~DatagramHost() {
  // Peers learn at once instead of waiting for their time-out.
  while (!connections_.empty()) Disconnect(connections_.begin()->first);
  ::close(socket_);
}

void DatagramHost::SetBroadcastCredentials(const BroadcastCredentials& credentials) {
  credentials_ = credentials;
  discovery_ = true;
}

void DatagramHost::StopBroadcastReceive() { discovery_ = false; }

bool DatagramHost::SendBroadcast(const std::string& address, int port, const BroadcastCredentials& credentials,
                                 std::span<const std::uint8_t> message) {
  auto to = MakeAddress(address, port);
  if (!to || message.size() > MaxMessageSize) return false;
  const int on = 1;
  ::setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  DatagramPacket p{.kind = DatagramKind::Announce, .credentials = credentials};
  p.payload.assign(message.begin(), message.end());
  SendTo(*to, p);
  return true;
}

int DatagramHost::Connect(const std::string& address, int port) {
  auto to = MakeAddress(address, port);
  if (!to) {
    Log::Warning("Datagram host: bad address " + address + ":" + std::to_string(port));
    return 0;
  }
  if (static_cast<int>(connections_.size()) >= def_.maxConnections) {
    Log::Warning("Datagram host: no free connection for " + address + ":" + std::to_string(port));
    return 0;
  }
  const double now = RealTime::SinceStartup();
  Connection c;
  c.id = nextId_++;
  c.peer = *to;
  // Own generator: tests seed the shared one, and tokens should not repeat across runs.
  static Random tokens;
  do c.token = static_cast<std::uint32_t>(tokens.Next64()); while (c.token == 0);
  // Silence is counted from now, so an unanswered request times out through the same test in
  // RunTimers as a lost peer.
  c.started = c.lastHeard = c.lastSent = c.lastConnectSent = now;
  SendTo(c.peer, {.kind = DatagramKind::Connect, .token = c.token});
  const int id = c.id;
  connections_.emplace(id, std::move(c));
  return id;
}

bool DatagramHost::Send(int connectionId, std::span<const std::uint8_t> data) {
  auto it = connections_.find(connectionId);
  if (it == connections_.end() || !it->second.connected || data.size() > MaxMessageSize) return false;
  Connection& c = it->second;
  DatagramPacket p{.kind = DatagramKind::Data, .token = c.token, .sequence = c.nextSendSequence++};
  p.payload.assign(data.begin(), data.end());
  Outgoing& out = c.unacknowledged[p.sequence];
  out.bytes = p.Encode();
  out.lastSent = RealTime::SinceStartup();
  SendRaw(c, out.bytes);
  return true;
}

void DatagramHost::Disconnect(int connectionId) {
  auto it = connections_.find(connectionId);
  if (it == connections_.end()) return;
  // Sent once, with no Ack to wait for; if it is lost, the peer has only its own time-out to go
  // by. Messages still unacknowledged are discarded with the connection.
  SendTo(it->second.peer, {.kind = DatagramKind::Disconnect, .token = it->second.token});
  connections_.erase(it);
}

bool DatagramHost::IsConnected(int connectionId) const {
  auto it = connections_.find(connectionId);
  return it != connections_.end() && it->second.connected;
}

// One datagram can queue several events when it closes a gap in the sequence. Later calls then
// hand those out without reading the socket until pending_ is empty, which keeps events in order.
// The timers still run on each call.
DatagramEvent DatagramHost::Poll() {
  const double now = RealTime::SinceStartup();
  RunTimers(now);
  std::uint8_t buffer[ReceiveBufferSize];
  // Bounded, so a flood of stray datagrams cannot hold up a frame.
  for (int read = 0; pending_.empty() && read < MaxDatagramsPerPoll; ++read) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) break;  // nothing waiting (or an ICMP error surfaced; the time-outs handle lost peers)
    auto packet = DatagramPacket::Decode(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
    if (!packet) {
      Log::Debug("Datagram dropped from " + AddressText(from) + ": not a packet (" + std::to_string(n) + " bytes)");
      continue;
    }
    Handle(*packet, from, now);
  }
  if (pending_.empty()) return {};
  DatagramEvent e = std::move(pending_.front());
  pending_.pop_front();
  return e;
}

// Looks only at the socket: events already queued in pending_ do not end the wait, so empty them
// through Poll first. A time-out and a failed or interrupted wait both give false.
bool DatagramHost::Wait(int maxMilliseconds) const {
  pollfd p{socket_, POLLIN, 0};
  return ::poll(&p, 1, maxMilliseconds) > 0;
}

void DatagramHost::SendTo(const sockaddr_in& to, const DatagramPacket& packet) {
  const auto bytes = packet.Encode();
  ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Unlike SendTo, this restarts the keep-alive clock. Acks go through SendTo, so a side that only
// receives still pings.
void DatagramHost::SendRaw(Connection& c, const std::vector<std::uint8_t>& bytes) {
  ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&c.peer), sizeof c.peer);
  c.lastSent = RealTime::SinceStartup();
}

void DatagramHost::RunTimers(double now) {
  // Lost ids are collected and dropped after the loop, because erasing from connections_ inside it
  // would invalidate the iterator.
  std::vector<int> lost;
  for (auto& [id, c] : connections_) {
    if (now - c.lastHeard >= def_.timeoutSeconds) {
      lost.push_back(id);
      continue;
    }
    // With the default settings, a request made at 10.0 s is repeated about every 0.2 s and, if
    // nothing is heard, given up at the first Poll from 15.0 s on.
    if (!c.connected) {
      if (now - c.lastConnectSent >= def_.resendSeconds) {
        SendTo(c.peer, {.kind = DatagramKind::Connect, .token = c.token});
        c.lastConnectSent = now;
      }
      continue;
    }
    for (auto& [sequence, out] : c.unacknowledged) {
      if (now - out.lastSent >= def_.resendSeconds) {
        SendRaw(c, out.bytes);
        out.lastSent = now;
      }
    }
    if (now - c.lastSent >= def_.pingSeconds) {
      SendTo(c.peer, {.kind = DatagramKind::Ping, .token = c.token});
      c.lastSent = now;
    }
  }
  for (int id : lost) Drop(id, true);
}

// The token must match as well as the address, so a late datagram from an earlier connection with
// the same peer is not taken for the current one. The pointer holds until that connection is
// erased.
DatagramHost::Connection* DatagramHost::Find(const sockaddr_in& from, std::uint32_t token) {
  for (auto& [id, c] : connections_)
    if (c.token == token && SameAddress(c.peer, from)) return &c;
  return nullptr;
}

DatagramEvent DatagramHost::EventFor(DatagramEventType type, const Connection& c) const {
  return {.type = type, .connectionId = c.id, .address = AddressText(c.peer), .port = ntohs(c.peer.sin_port)};
}

void DatagramHost::Drop(int id, bool tellLocal) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  if (tellLocal) pending_.push_back(EventFor(DatagramEventType::Disconnect, it->second));
  connections_.erase(it);
}

void DatagramHost::Handle(const DatagramPacket& packet, const sockaddr_in& from, double now) {
  if (packet.kind == DatagramKind::Announce) {
    // The receive buffer has 64 spare bytes, so an announcement over the limit still shows as too
    // long instead of being cut to fit: 1088 bytes read less 14 of header leave 1074, above 1024.
    if (!discovery_ || !(packet.credentials == credentials_) || packet.payload.size() > MaxMessageSize) return;
    pending_.push_back({.type = DatagramEventType::Broadcast,
                        .data = packet.payload,
                        .address = AddressText(from),
                        .port = ntohs(from.sin_port)});
    return;
  }
  Connection* c = Find(from, packet.token);
  if (packet.kind == DatagramKind::Connect) {
    if (c) {  // our accept was lost: say it again
      SendTo(from, {.kind = DatagramKind::Accept, .token = packet.token});
      return;
    }
    if (!def_.acceptIncoming || static_cast<int>(connections_.size()) >= def_.maxConnections) {
      // The refusal carries the caller's own token, so a caller running this code finds its
      // connection and reports Disconnect at once rather than after the time-out.
      SendTo(from, {.kind = DatagramKind::Disconnect, .token = packet.token});
      return;
    }
    Connection fresh;
    fresh.id = nextId_++;
    fresh.peer = from;
    fresh.token = packet.token;
    fresh.connected = true;
    fresh.started = fresh.lastHeard = fresh.lastSent = now;
    SendTo(from, {.kind = DatagramKind::Accept, .token = packet.token});
    // The event is built while fresh is still whole; the emplace below moves from it.
    pending_.push_back(EventFor(DatagramEventType::Connect, fresh));
    connections_.emplace(fresh.id, std::move(fresh));
    return;
  }
  if (!c) return;  // not one of our peers: ignored
  c->lastHeard = now;
  switch (packet.kind) {
    case DatagramKind::Accept:
      if (!c->connected) {
        c->connected = true;
        pending_.push_back(EventFor(DatagramEventType::Connect, *c));
      }
      break;
    case DatagramKind::Data:
      // Data can overtake the Accept. It is then left unacknowledged, so the peer's resend brings
      // it again once the connection is ready.
      if (c->connected) HandleData(*c, packet);
      break;
    case DatagramKind::Ack:
      c->unacknowledged.erase(packet.sequence);
      break;
    case DatagramKind::Disconnect:
      // Drop erases the connection, so c must not be used after this.
      Drop(c->id, true);
      break;
    default:
      break;
  }
}

void DatagramHost::HandleData(Connection& c, const DatagramPacket& packet) {
  // Every copy is acknowledged, so a peer whose ack was lost stops resending.
  SendTo(c.peer, {.kind = DatagramKind::Ack, .token = c.token, .sequence = packet.sequence});
  // The comparison works across the wrap: with 0 expected, 65535 counts as just before it, since
  // the difference as a signed 16-bit number is -1.
  if (SequenceBefore(packet.sequence, c.nextReceiveSequence)) return;  // a duplicate
  if (static_cast<std::uint16_t>(packet.sequence - c.nextReceiveSequence) >= ReorderWindow) return;
  c.early[packet.sequence] = packet.payload;
  // Releases the run that is now complete. With 5 expected and 6 and 7 held, the arrival of 5
  // queues three events and leaves 8 expected; had 6 come first, it would only be stored.
  for (auto it = c.early.find(c.nextReceiveSequence); it != c.early.end(); it = c.early.find(c.nextReceiveSequence)) {
    DatagramEvent e = EventFor(DatagramEventType::Data, c);
    e.data = std::move(it->second);
    pending_.push_back(std::move(e));
    c.early.erase(it);
    ++c.nextReceiveSequence;
  }
}

}  // namespace engine
