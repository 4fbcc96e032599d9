/*
 * Each step refreshes the peer's name, advances the peer, then compares the robot's battery pair
 * with the last one sent. A report goes out only while connected and only on a difference, so
 * steady readings cost no traffic.
 */
#include "sim/SimWiFiLink.h"

#include "sim/SimRobot.h"

namespace sim {

namespace {
SimDatagramConfig PeerConfig(const SimRobot& robot, const SimWiFiDef& def) {
  SimDatagramConfig config;
  config.name = robot.Name();
  config.credentials = def.credentials;
  config.announcePeriod = def.announcePeriod;
  config.bindAddress = def.bindAddress;
  config.port = def.port;
  return config;
}
}  // namespace

SimWiFiLink::SimWiFiLink(SimRobot& robot, SimWiFiDef def)
    : robot_(robot), peer_(std::make_unique<SimDatagramPeer>(PeerConfig(robot, def))) {
  // Announcements are set up only once the peer's socket is open.
  if (peer_->Open()) peer_->AnnounceTo(def.appAddress, def.appPort);
}

void SimWiFiLink::Step(double seconds) {
  peer_->SetName(robot_.Name());  // a renamed robot announces its new name
  peer_->Step(seconds);
  const bool connected = peer_->Connected();
  if (connected && !wasConnected_) sentBattery_ = {-1, -1};  // a new connection hears the state first
  wasConnected_ = connected;
  if (!connected) return;
  const auto battery = robot_.Battery();
  if (battery != sentBattery_) {
    // Capacity first, then mode, one byte each.
    peer_->SendFrames({SimDatagramPeer::Frame(0x10, {static_cast<std::uint8_t>(battery.first), static_cast<std::uint8_t>(battery.second)})});
    sentBattery_ = battery;
  }
}

}  // namespace sim
