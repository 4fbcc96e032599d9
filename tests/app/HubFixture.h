#pragma once
// The hub screen against the simulated robot, on the shared screen fixture: the app's screens,
// loaded as the app loads them, and a stepped robot as the plug-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConnectionManager.h"
#include "app/HubScreen.h"
#include "app/ReconnectionManager.h"
#include "app/StartupNotices.h"
#include "app/VuDoziv.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/LayoutStyle.h"
#include "support/ScreenTest.h"
#include "ui/notifications/Notification.h"

namespace apptest {

using testsupport::kFrameSeconds;
using testsupport::QuickRobot;

class HubTest : public testsupport::ScreenTest {
protected:
  HubTest() : ScreenTest(hub::RegisterAppScreens) {}

  // Loads "vu_doziv" as the app does and runs its first frame.
  VuDoziv& OpenHub() {
    Open("vu_doziv");
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    EXPECT_NE(hub, nullptr);
    return *hub;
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

  // The texts of the banners on the screen.
  static std::vector<std::string> Banners() {
    std::vector<std::string> out;
    for (auto* n : engine::Scene::FindObjectsOfType<Notification>(true))
      if (auto* t = n->view().text.Get()) out.push_back(t->text());
    return out;
  }
};

// The hub in each layout style (TEST_P over testsupport::kLayoutStyles), as a child who has
// seen the one-time panels finds it: no privacy notice, no new-app greeting over it.
class HubStyleTest : public HubTest, public ::testing::WithParamInterface<testsupport::LayoutStyle> {
protected:
  void SetUp() override {
    HubTest::SetUp();
    UseLayout(GetParam());
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }
};

}  // namespace apptest
