#pragma once
// ZukiNetwork : engine::Component. The Wi-Fi receive path: keeps a datagram host open, finds
// robots that announce themselves, connects to one and feeds every datagram of that connection
// into the frame layer, where it is cut into frames exactly like Bluetooth bytes. Commands are
// never sent this way. One per process: it survives screen changes, and a second one removes
// itself. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/DatagramHost.h"
#include "engine/scene/Component.h"

class ZukiNetwork : public engine::Component {
public:
  static constexpr int Port = 32123;
  // The credentials robots put in their announcements; others are not received.
  static constexpr int BroadcastKey = 0x5A554B49;
  static constexpr int BroadcastVersion = 1;
  static constexpr int BroadcastSubVersion = 0;

  // Settings (set before the component starts): where the host listens. Port 0 picks a free one.
  static inline std::string bindAddress = "0.0.0.0";
  static inline int port = Port;

  // The live instance, or null.
  static ZukiNetwork* Instance();

  // Forgets the robots announced so far and receives announcements again.
  void StartScan();
  void StopScan();
  // Opens the connection to a robot (replacing any earlier one); its data is received from then
  // on. ConnectionStateChangedEvent tells when it is up (2) or lost or refused (0).
  void Connect(const std::string& address, int toPort);
  // Sends on the connection's reliable channel. Nothing in the app calls it.
  void Send(const std::vector<std::uint8_t>& data);

  // The host's port (useful with port 0), or 0 while no host is open.
  int LocalPort() const;
  // Why no host is open (None while one is): robots on Wi-Fi are then not heard.
  engine::DatagramOpenError hostError() const { return hostError_; }

  // address, port, name (control characters removed).
  engine::Event<const std::string&, int, const std::string&> DeviceDiscoveredEvent;
  // 2 connected, 0 disconnected.
  engine::Event<int> ConnectionStateChangedEvent;
  using DeviceDiscoveredEventHandler = decltype(DeviceDiscoveredEvent)::Handler;
  using ConnectionStateChangedEventHandler = decltype(ConnectionStateChangedEvent)::Handler;

  int connectionId = 0;                  // the connection the app opened; 0 for none
  std::string peerAddress;               // where that connection goes; empty for none
  int peerPort = 0;
  std::map<std::string, int> devices;    // address to port of the robots announced since the scan started

protected:
  // Awake: opens the host and keeps the object across screens, unless another instance lives.
  void Awake() override;
  // Update: handles every event the host has waiting, in order.
  void Update() override;
  void OnDestroy() override;

private:
  void Handle(const engine::DatagramEvent& event);

  std::unique_ptr<engine::DatagramHost> host_;
  engine::DatagramOpenError hostError_ = engine::DatagramOpenError::None;
};
