#pragma once
// Helpers for tests that drive a simulated robot on the real clock (in this process or behind
// its TCP server) through the real link: main-thread passes until a condition holds, the connect
// handshake, and the robot's findings as text for a failure message. Each test starts on a clean
// link (the statics' reset); a fixture that owns the backend resets all statics in its TearDown.
//
//   ZukiPlugin::ConnectDevice(id);
//   ASSERT_TRUE(testsupport::RunUntil([] { return ZukiPlugin::ConnectionState() == 2; }));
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
