#pragma once
// Helpers for tests that drive a simulated robot on the real clock (in this process or behind
// its TCP server) through the real link: a clean link to start from, main-thread passes until a
// condition holds, the connect handshake, and the robot's findings as text for a failure message.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"

namespace testsupport {

// No backend, no state, nothing received or queued: as before the first connection.
inline void ResetLink() {
  ZukiPlugin::Reset();  // stops a backend's thread before the queue is dropped
  ZukiInterface::ResetState();
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
  MainThreadRunner::Clear();
}

// Runs the main thread's passes until `done` holds; false after `seconds` of real time.
inline bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
  const double deadline = engine::RealTime::SinceStartup() + seconds;
  while (!done()) {
    if (engine::RealTime::SinceStartup() > deadline) return false;
    MainThreadRunner::RunPass();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The five frames the connection page sends once the link is ready.
inline void SendConnectHandshake() {
  ZukiInterface::SetApplication(1);
  ZukiInterface::SendTime();
  ZukiInterface::RequestFirmwareVersion();
  ZukiInterface::RequestBattery();
  ZukiInterface::RequestZukiConfiguration();
}

inline std::string FindingsText(const sim::SimRobot& robot) {
  std::string out;
  for (const auto& f : robot.Findings()) out += engine::HexNumber(f.command) + " " + f.rule + "\n";
  return out;
}

}  // namespace testsupport
