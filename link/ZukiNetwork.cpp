#include "link/ZukiNetwork.h"

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/Extensions.h"
#include "link/ZukiInterface.h"

namespace {

engine::Ref<ZukiNetwork>& Live() {
  static engine::Ref<ZukiNetwork> live;
  return live;
}

// Enough for any burst a robot sends between two frames, yet a flood of datagrams cannot
// hold the frame loop: what is left waits for the next frame.
constexpr int kMaxEventsPerFrame = 1024;

const engine::BroadcastCredentials kCredentials{ZukiNetwork::BroadcastKey, ZukiNetwork::BroadcastVersion,
                                                ZukiNetwork::BroadcastSubVersion};

}  // namespace

ZukiNetwork* ZukiNetwork::Instance() { return Live().Get(); }

void ZukiNetwork::Awake() {
  if (ZukiNetwork* other = Instance(); other && other != this) {
    engine::Log::Warning("ZukiNetwork: one is already running; this one removes itself");
    engine::Destroy(this);
    return;
  }
  Live() = engine::Ref<ZukiNetwork>(this);
  engine::DatagramHostDef def;
  def.bindAddress = bindAddress;
  def.port = port;
  def.maxConnections = 1;
  engine::DatagramOpen opened = engine::DatagramHost::TryOpen(def);
  host_ = std::move(opened.host);
  hostError_ = opened.error;
  if (!host_) engine::Log::Error("ZukiNetwork: no host on " + bindAddress + ":" + std::to_string(port));
  engine::DontDestroyOnLoad(gameObject());
}

void ZukiNetwork::OnDestroy() {
  if (Instance() == this) Live().Reset();
  host_.reset();
}

int ZukiNetwork::LocalPort() const { return host_ ? host_->LocalPort() : 0; }

void ZukiNetwork::StartScan() {
  devices.clear();
  if (host_) host_->SetBroadcastCredentials(kCredentials);
  engine::Log::Info("network scan started");
}

void ZukiNetwork::StopScan() {
  if (host_) host_->StopBroadcastReceive();
  engine::Log::Info("network scan stoped");
}

void ZukiNetwork::Connect(const std::string& address, int toPort) {
  if (!host_) {
    engine::Log::Error("ZukiNetwork: no host, cannot connect to " + address);
    Extensions::SafeInvoke(ConnectionStateChangedEvent, 0);
    return;
  }
  // One connection at a time: the host allows one.
  if (connectionId != 0) host_->Disconnect(connectionId);
  connectionId = host_->Connect(address, toPort);
  peerAddress = connectionId ? address : std::string();
  peerPort = connectionId ? toPort : 0;
  if (connectionId == 0) {
    engine::Log::Error("ZukiNetwork: cannot connect to " + address + ":" + std::to_string(toPort));
    Extensions::SafeInvoke(ConnectionStateChangedEvent, 0);
  }
}

void ZukiNetwork::Send(const std::vector<std::uint8_t>& data) {
  if (!host_ || connectionId == 0 || !host_->Send(connectionId, data))
    engine::Log::Warning("ZukiNetwork: " + std::to_string(data.size()) + " bytes not sent");
}

void ZukiNetwork::Update() {
  if (!host_) return;
  // Datagrams are polled: a window at rest wakes when one arrives, and while a connection's
  // resends and keep-alives are due.
  engine::FrameDemand::WhenReadable(host_->descriptor());
  if (host_->HasConnections()) engine::FrameDemand::In(host_->resendSeconds());
  for (int i = 0; i < kMaxEventsPerFrame; ++i) {
    engine::DatagramEvent event = host_->Poll();
    if (event.type == engine::DatagramEventType::Nothing) return;
    Handle(event);
  }
}

void ZukiNetwork::Handle(const engine::DatagramEvent& event) {
  using Type = engine::DatagramEventType;
  // Only the connection this app opened may feed the frame layer or change the link state.
  bool ours = connectionId != 0 && event.connectionId == connectionId;
  switch (event.type) {
    case Type::Data:
      if (!ours) return;
      ZukiInterface::ReceiveData(event.data.data(), static_cast<int>(event.data.size()), ZukiInterface::Source::WiFi);
      engine::Log::Debug("DataEvent");
      return;
    case Type::Connect:
      if (!ours) return;
      ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::WiFi);
      engine::Log::Info("ConnectEvent");
      Extensions::SafeInvoke(ConnectionStateChangedEvent, 2);
      return;
    case Type::Disconnect:
      if (!ours) return;
      connectionId = 0;
      peerAddress.clear();
      peerPort = 0;
      engine::Log::Info("DisconnectEvent");
      Extensions::SafeInvoke(ConnectionStateChangedEvent, 0);
      return;
    case Type::Broadcast: {
      if (devices.count(event.address)) return;
      devices[event.address] = event.port;
      // Outside text: invalid UTF-8 becomes U+FFFD, control characters never reach a log or a label.
      std::string raw(reinterpret_cast<const char*>(event.data.data()), event.data.size());
      std::string name = engine::StripControl(engine::EncodeUtf8(engine::DecodeUtf8(raw)));
      Extensions::SafeInvoke(DeviceDiscoveredEvent, event.address, event.port, name);
      engine::Log::Info(event.address + " " + std::to_string(event.port) + " " + name);
      return;
    }
    case Type::Nothing: return;
  }
}

namespace {
// Where the receiver binds: every interface on the robots' port.
const engine::StaticState::Registrar kRegistered("link.network", [] {
  ZukiNetwork::bindAddress = "0.0.0.0";
  ZukiNetwork::port = ZukiNetwork::Port;
});
}  // namespace
