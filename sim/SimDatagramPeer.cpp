/*
 * Runs one datagram host from a clock that the caller moves. Each Step sends a due announcement
 * and then empties the host's event queue into connectionId_ and unexpected_. The sending methods
 * all end in Send, which needs that id, so a Step must have taken in the app's connect before
 * frames can go out. What cannot be sent is logged and dropped, not queued.
 */
#include "sim/SimDatagramPeer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sim {

SimDatagramPeer::SimDatagramPeer(SimDatagramConfig config) : config_(std::move(config)) {
  engine::DatagramHostDef def;
  def.bindAddress = config_.bindAddress;
  def.port = config_.port;
  def.acceptIncoming = true;  // the robot's side: the app connects to it
  host_ = engine::DatagramHost::Open(def);
}

int SimDatagramPeer::LocalPort() const { return host_ ? host_->LocalPort() : 0; }

void SimDatagramPeer::AnnounceTo(const std::string& address, int port) {
  appAddress_ = address;
  appPort_ = port;
  announcing_ = true;
  // Due at once: the Step(0) below sends the first announcement without moving the clock.
  nextAnnounce_ = now_;
  Step(0);
}

void SimDatagramPeer::StopAnnouncing() { announcing_ = false; }

void SimDatagramPeer::Announce() {
  if (!host_) return;
  Bytes name(config_.name.begin(), config_.name.end());
  for (int i = 0; i < (config_.announceTwice ? 2 : 1); ++i)
    host_->SendBroadcast(appAddress_, appPort_, config_.credentials, name);
}

void SimDatagramPeer::Step(double seconds) {
  now_ += seconds;
  if (announcing_ && now_ >= nextAnnounce_) {
    Announce();
    // Counted from now, not from the missed due time, so one long step gives a single announcement
    // instead of a burst.
    nextAnnounce_ = now_ + config_.announcePeriod;
  }
  if (!host_) return;
  using Type = engine::DatagramEventType;
  for (engine::DatagramEvent e = host_->Poll(); e.type != Type::Nothing; e = host_->Poll()) {
    switch (e.type) {
      case Type::Connect: connectionId_ = e.connectionId; break;
      case Type::Disconnect:
        // The end of an older connection must not clear the id of a newer one.
        if (e.connectionId == connectionId_) connectionId_ = 0;
        break;
      case Type::Data: unexpected_.push_back(std::move(e.data)); break;
      default: break;
    }
  }
}

SimDatagramPeer::Bytes SimDatagramPeer::Frame(std::uint8_t command, const Bytes& body) {
  // Made at its whole size and filled: growing a two-byte vector by the body is what GCC 12's
  // -O3 takes for a copy out of bounds.
  Bytes frame(2 + body.size());
  frame[0] = command;
  frame[1] = static_cast<std::uint8_t>(body.size());
  std::copy(body.begin(), body.end(), frame.begin() + 2);
  return frame;
}

void SimDatagramPeer::Send(const Bytes& datagram) {
  if (!host_ || !connectionId_ || !host_->Send(connectionId_, datagram))
    engine::Log::Warning("Sim datagram peer: " + std::to_string(datagram.size()) + " bytes not sent");
}

void SimDatagramPeer::SendFrames(const std::vector<Bytes>& frames) {
  Bytes datagram;
  for (const Bytes& frame : frames) {
    // Tested before adding, so no frame is cut: frames of 600, 400 and 100 bytes leave as 1000 and
    // 100.
    if (datagram.size() + frame.size() > engine::DatagramHost::MaxMessageSize) {
      Send(datagram);
      datagram.clear();
    }
    datagram.insert(datagram.end(), frame.begin(), frame.end());
  }
  if (!datagram.empty()) Send(datagram);
}

void SimDatagramPeer::SendSplitFrame(const Bytes& frame, std::size_t firstPart) {
  // Keeps the cut inside the frame; a larger firstPart leaves the second datagram empty.
  firstPart = std::min(firstPart, frame.size());
  Send(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(firstPart)));
  Send(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(firstPart), frame.end()));
}

void SimDatagramPeer::SendBurst(const Bytes& frame, int count) {
  for (int i = 0; i < count; ++i) Send(frame);
}

void SimDatagramPeer::Disconnect() {
  if (host_ && connectionId_) host_->Disconnect(connectionId_);
  connectionId_ = 0;
}

}  // namespace sim
