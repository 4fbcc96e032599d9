// Datagrams from a robot's address: each is decoded (a packet that decodes must encode back to
// the same bytes), then sent over loopback to the app's Wi-Fi receiver, whose connection to the
// fuzzing peer is open. The input cuts itself into datagrams and says for each whether it carries
// the connection's real token, so data, acks and disconnects reach the connection instead of
// being ignored as a stranger's.
#include <arpa/inet.h>
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Time.h"
#include "engine/net/DatagramPacket.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiNetwork.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void CheckRoundTrip(const Bytes& bytes) {
  const auto packet = engine::DatagramPacket::Decode(bytes);
  if (packet && packet->Encode() != bytes) std::abort();
}

// The robot's side: a plain UDP socket on loopback that answers the app's connect request.
class Peer {
public:
  Peer() {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof self;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&self), &length) != 0)
      std::abort();
    port_ = ntohs(self.sin_port);
  }
  int port() const { return port_; }

  void SendTo(int port, const Bytes& bytes) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // The next datagram from the app within `milliseconds`, or nothing.
  std::optional<engine::DatagramPacket> Receive(int milliseconds) const {
    pollfd p{socket_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return std::nullopt;
    std::uint8_t buffer[2048];
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    return engine::DatagramPacket::Decode(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
  }
  void Drain() const {
    while (Receive(0)) {
    }
  }

private:
  int socket_ = -1;
  int port_ = 0;
};

struct Harness {
  Peer peer;
  ZukiNetwork* network = nullptr;
  std::uint32_t token = 0;
  engine::Subscription queue;

  Harness() {
    fuzzsupport::Quiet();
    engine::Scene::Reset();
    engine::RealTime::SetSource([] { return 10.0; });  // a still clock: no resends or time-outs
    ZukiNetwork::bindAddress = "127.0.0.1";
    ZukiNetwork::port = 0;
    queue = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
    network = engine::GameObject::Create("network")->AddComponent<ZukiNetwork>();
    if (network->LocalPort() == 0) std::abort();
  }

  void Frame() { engine::FrameLoop::Step(1.0 / 64); }

  // Opens the connection when the last input closed it: accept the app's request with its token.
  void EnsureConnected() {
    if (network->connectionId != 0) return;
    peer.Drain();
    network->Connect("127.0.0.1", peer.port());
    Frame();
    for (auto packet = peer.Receive(1000); packet; packet = peer.Receive(1000)) {
      if (packet->kind != engine::DatagramKind::Connect) continue;
      token = packet->token;
      peer.SendTo(network->LocalPort(), engine::DatagramPacket{.kind = engine::DatagramKind::Accept, .token = token}.Encode());
      break;
    }
    Frame();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.EnsureConnected();
  harness.network->StartScan();  // forgets earlier announcements, so each one is read again
  FuzzedDataProvider input(data, size);
  while (input.remaining_bytes() > 0) {
    const bool ownToken = input.ConsumeBool();
    Bytes datagram = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 1100));
    CheckRoundTrip(datagram);
    if (ownToken && datagram.size() >= 6 && datagram[1] != static_cast<std::uint8_t>(engine::DatagramKind::Announce))
      for (int i = 0; i < 4; ++i) datagram[2 + i] = static_cast<std::uint8_t>(harness.token >> (24 - 8 * i));
    harness.peer.SendTo(harness.network->LocalPort(), datagram);
  }
  harness.Frame();
  harness.Frame();
  harness.peer.Drain();
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::WiFi);
  return 0;
}
