#pragma once
// WithConnectedRobot<Fixture>: a screen fixture that connects the simulated robot as the app does
// once the child picks it: the link comes up, the app sends its handshake and the robot reports
// its modules. For the layers above the app shell (it uses the app's connection manager).
#include <cstdint>

#include "app/ConnectionManager.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/ScreenTest.h"

namespace testsupport {

template <class Fixture>
class WithConnectedRobot : public Fixture {
protected:
  using Fixture::Fixture;

  void ConnectRobot(sim::SimConfig config) {
    this->MakeRobot(config);
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(this->RunUntil([this] { return this->robot()->Ready(); }));
    ConnectionManager::SendHandshake();
    ASSERT_TRUE(this->RunUntil([] { return ZukiInterface::configInt() != 0; }));
  }
  // A quick robot with these modules.
  void ConnectRobot(std::uint64_t modules) {
    sim::SimConfig config = QuickRobot();
    config.modules = modules;
    ConnectRobot(config);
  }
};

}  // namespace testsupport
