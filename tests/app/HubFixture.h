#pragma once
// The hub screen against the simulated robot: a stepped robot installed as the plug-in, the hub
// built as the app builds it, and frames of 1/64 s in which the robot steps, then the app's frame
// (its main-thread pass included) runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConnectionManager.h"
#include "app/HubScreen.h"
#include "app/ReconnectionManager.h"
#include "app/VuDoziv.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"
#include "ui/notifications/Notification.h"
#include "support/TempDataFolder.h"

namespace apptest {

constexpr double kFrame = 1.0 / 64;

inline sim::SimConfig QuickRobot(int generation = 3) {
  sim::SimConfig config;
  config.generation = generation;
  config.timeRequestAfterHandshake = -1;
  return config;
}

class HubTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Scene::Reset();
    engine::UiSystem::Reset();
    ZukiPlugin::Reset();
    ZukiInterface::ResetState();
    ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
    MainThreadRunner::Clear();
    VuDoziv::ScreenOnStartup = 0;
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
  }
  void TearDown() override {
    engine::Scene::Reset();
    ZukiPlugin::Reset();
    robot_.reset();
    ZukiInterface::ResetState();
    MainThreadRunner::Clear();
  }

  sim::SimRobot& MakeRobot(sim::SimConfig config = QuickRobot()) {
    robot_ = std::make_unique<sim::SimRobot>(std::move(config), sim::SimRobot::Clock::Stepped);
    ZukiPlugin::Install(robot_.get());
    return *robot_;
  }

  // Builds the hub as loading "vu_doziv" does and runs its first frame.
  VuDoziv& OpenHub() {
    hub::BuildHubScreen();
    Frames(1);
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    EXPECT_NE(hub, nullptr);
    return *hub;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (robot_) robot_->Step(kFrame);
      engine::FrameLoop::Step(kFrame);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }
  // Runs frames until `done` holds, at most `seconds`; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 64) && !done(); ++i) Frames(1);
    return done();
  }

  // Opens the hub with the robot connected through its connection page.
  VuDoziv& ConnectedHub(sim::SimConfig config = QuickRobot()) {
    MakeRobot(std::move(config));
    auto& hub = OpenHub();
    EXPECT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
    Row("sim-0001")->Connect();
    EXPECT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
    Frames(4);
    return hub;
  }
  static ConnectionManager* Manager() { return engine::Scene::FindObjectOfType<ConnectionManager>(true); }
  static ReconnectionManager* Reconnection() { return engine::Scene::FindObjectOfType<ReconnectionManager>(true); }
  static ConnectionButton* Row(const std::string& id) {
    auto* m = Manager();
    auto it = m->buttons.find(id);
    return it == m->buttons.end() ? nullptr : it->second.Get();
  }

  // Commands the robot received, in hexadecimal.
  std::vector<int> Commands() const {
    std::vector<int> out;
    for (const auto& f : robot_->Received()) out.push_back(f.command);
    return out;
  }

  std::unique_ptr<sim::SimRobot> robot_;
  // The texts of the banners on the screen.
  static std::vector<std::string> Banners() {
    std::vector<std::string> out;
    for (auto* n : engine::Scene::FindObjectsOfType<Notification>(true))
      if (auto* t = n->view().text.Get()) out.push_back(t->text());
    return out;
  }

private:
  testsupport::TempDataFolder data_;
  engine::Subscription queue_;
};

}  // namespace apptest
