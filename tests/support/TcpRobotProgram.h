#pragma once
// WithTcpRobotProgram<Fixture>: a screen fixture whose robot is a robot program reached over
// loopback TCP, connected as the connection page does, that can go away and come back (the same
// program or one with other modules) while an editor runs. The backend's thread and the robot
// program run on the real clock, so frames that wait for them are paced in real time; the time the
// robot stays away passes on the app's clock alone. The fixture installs the robot status layer
// (its reconnection) as the app's start-up does.
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "app/ConnectionManager.h"
#include "app/ReconnectionManager.h"
#include "app/RobotStatusLayer.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimTcpServer.h"
#include "support/FrameClock.h"
#include "support/ScreenTest.h"

namespace testsupport {

template <class Fixture>
class WithTcpRobotProgram : public Fixture {
protected:
  using Fixture::Fixture;

  void SetUp() override {
    Fixture::SetUp();
    hub::InstallRobotStatusLayer();
  }
  void TearDown() override {
    Fixture::TearDown();  // stops the backend's thread
    backend_.reset();
    server_.reset();
  }
  // The robot program with `modules`, listening on `port` (0: any free port).
  void StartProgram(int port, std::uint64_t modules) {
    sim::SimConfig config = QuickRobot();
    config.modules = modules;
    StartProgram(std::move(config), port);
  }
  void StartProgram(sim::SimConfig config, int port) {
    server_ = std::make_unique<sim::SimTcpServer>(std::move(config), "127.0.0.1", port);
    ASSERT_TRUE(server_->Listening());
    port_ = server_->Port();
  }
  // Frames paced in real time until `done` holds; false after `seconds`.
  template <class F>
  bool RunUntilReal(F done, double seconds = 5) {
    for (int i = 0; i < FrameClock::FramesIn(seconds) && !done(); ++i) {
      this->Frames(1);
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
    }
    return done();
  }
  // The app's TCP backend, pointed at the program and announcing it quickly.
  void InstallBackend() {
    engine::TcpPluginBackend::Settings settings;
    settings.port = port_;
    settings.name = "Robby";
    settings.advertisingPeriodSeconds = 0.05;
    backend_ = std::make_unique<engine::TcpPluginBackend>(settings);
    ZukiPlugin::Install(backend_.get());
  }
  // Connects to the program as the connection page does; its modules are known when it returns.
  void ConnectOverTcp() {
    InstallBackend();
    ZukiPlugin::ConnectDevice(backend_->Identifier());
    ASSERT_TRUE(RunUntilReal([] { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected; }));
    ConnectionManager::SendHandshake();
    const std::uint64_t modules = server_->Robot().config().modules;
    ASSERT_TRUE(RunUntilReal([modules] { return ZukiInterface::configInt() == static_cast<std::int64_t>(modules); }));
  }
  static ReconnectionManager* Reconnection() { return engine::Scene::FindObjectOfType<ReconnectionManager>(true); }
  // The robot program goes away, the app's clock runs `away` seconds, and it comes back with
  // `modules`; true once the reconnection ended and the handshake's configuration came in.
  bool AwayAndBack(double away, std::uint64_t modules) {
    server_.reset();
    if (!RunUntilReal([] { return Reconnection() && Reconnection()->reconnecting(); })) return false;
    this->Seconds(away);
    StartProgram(port_, modules);
    if (!RunUntilReal([] { return !Reconnection()->reconnecting(); })) return false;
    return RunUntilReal([modules] { return ZukiInterface::configInt() == static_cast<std::int64_t>(modules); });
  }
  sim::SimRobot& program() { return server_->Robot(); }

  // Two motors, the second of which a child may pull out while the robot is away.
  static inline const std::uint64_t kMotor2 = Module::BitmaskForType(ModuleType::Motor, 1);
  static inline const std::uint64_t kTwoMotors = Module::BitmaskForType(ModuleType::Motor, 0) | kMotor2;

  int port_ = 0;
  std::unique_ptr<sim::SimTcpServer> server_;
  std::unique_ptr<engine::TcpPluginBackend> backend_;
};

}  // namespace testsupport
