// The robot status layer on the screens the app opens: the hub keeps its own (one of each part),
// every other screen gets one after its own build, the first screen and the factory's get none.
#include <gtest/gtest.h>

#include <string>

#include "HubFixture.h"
#include "app/RobotStatusDisplays.h"
#include "app/firmware/FactoryScreen.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Screen.h"
#include "ui/notifications/ConfigurationAlerts.h"

namespace apptest {
namespace {

class RobotStatusLayer : public HubTest {
protected:
  RobotStatusLayer() {
    engine::Scene::RegisterScreen("plain", [] { kit::ScreenCanvas({.name = "Plain"}); });
    firmware::RegisterFactoryScreen();
  }
  template <class T>
  static int Count() {
    return static_cast<int>(engine::Scene::FindObjectsOfType<T>(true).size());
  }
};

TEST_F(RobotStatusLayer, EveryScreenButTheFirstAndTheFactorysCarriesOneLayer) {
  struct Case {
    const char* screen;
    int layers;
  };
  for (const Case c : {Case{"vu_doziv", 1}, Case{"connection", 1}, Case{"plain", 1}, Case{"marathon", 1},
                       Case{firmware::FactoryScreenName, 0}, Case{"splash", 0}}) {
    SCOPED_TRACE(c.screen);
    hub::RegisterAppScreens();
    engine::Scene::LoadScreen(c.screen);
    Frames(1);  // built (the first screen hands over to the hub only in its next frame)
    ASSERT_EQ(engine::Scene::currentScreen(), c.screen);
    EXPECT_EQ(Count<NotificationManager>(), c.layers);
    EXPECT_EQ(Count<ReconnectionManager>(), c.layers);
    EXPECT_EQ(Count<SystemAlerts>(), c.layers);
    EXPECT_EQ(Count<ConfigurationAlerts>(), c.layers);
    Frames(1);
  }
}

TEST_F(RobotStatusLayer, TheLowBatteryAlertReachesAScreenOtherThanTheHub) {
  ConnectedHub();
  Open("plain");
  robot()->SetBattery(19, 0);
  ASSERT_TRUE(RunUntil([] { return !Banners().empty(); }, 2));
  EXPECT_EQ(Banners(), std::vector<std::string>{"<b>Low battery robot</b>\n20% of battery remaining"});
}

}  // namespace
}  // namespace apptest
