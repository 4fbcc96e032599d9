// The live screen as the app opens it, with the simulated robot: controls dragged from the menu,
// play, the joystick driving motors, a distance reading shown, and the layout saved and reopened.
#include "live/LiveScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ConnectionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/MotorSetup.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "live/ComponentCreator.h"
#include "live/ControlKinds.h"
#include "live/Grid.h"
#include "live/Joystick.h"
#include "live/RemoteService.h"
#include "live/ProjectLive.h"
#include "live/WorkspaceLive.h"
#include "live/ZukiComponent.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"

namespace {

using engine::GameObject;
using engine::Vector2;

void RegisterScreens() {
  live::RegisterLiveScreen();
  engine::Scene::RegisterScreen("vu_doziv", [] { engine::GameObject::Create("Hub"); });
}

class LiveScreenTest : public testsupport::ScreenStyleTest {
protected:
  LiveScreenTest() : ScreenStyleTest(RegisterScreens) {}
  void Connect(std::uint64_t modules) {
    auto config = testsupport::QuickRobot();
    config.modules = modules;
    MakeRobot(config);
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(RunUntil([this] { return robot()->Ready(); }));
    ConnectionManager::SendHandshake();
    ASSERT_TRUE(RunUntil([] { return ZukiInterface::configInt() != 0; }));
  }
  static WorkspaceLive* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceLive>(); }
  static std::vector<ZukiComponent*> Controls() { return engine::Scene::FindObjectsOfType<ZukiComponent>(); }
  int Received(std::uint8_t command) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == command;
    return n;
  }
  // A point of the grid in screen pixels, as fractions of its width and height.
  static Vector2 GridPoint(float fx, float fy) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Grid")->transform());
    auto corners = rect->GetWorldCorners();
    return {corners[0].x + (corners[2].x - corners[0].x) * fx, corners[0].y + (corners[2].y - corners[0].y) * fy};
  }
};

}  // namespace

TEST_P(LiveScreenTest, DragPlayDriveSaveAndReopen) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::Ultrasonic, 0));
  robot()->SetDistance(0, 57);
  Open(live::kScreenName);
  Frames(2);
  EXPECT_TRUE(Workspace()->menuVisible());
  Seconds(WorkspaceLive::kMenuSeconds + 0.1);  // the menu slides in
  Screenshot("live-menu");
  GameObject* joystickEntry = Find("Entry joystick ");
  GameObject* distanceEntry = Find("Entry proximity 1");
  ASSERT_TRUE(joystickEntry && joystickEntry->activeInHierarchy());
  ASSERT_TRUE(distanceEntry && distanceEntry->activeInHierarchy());
  EXPECT_EQ(Find("Entry led 1"), nullptr) << "no LED module";
  Drag(CentreOf(joystickEntry), GridPoint(0.2f, 0.3f));
  Seconds(0.5);
  // The distance entries are near the end of the menu: scroll it there first.
  Drag(CentreOf(Find("Menu")), CentreOf(Find("Menu")) + Vector2{0, 3000}, 4);
  Seconds(1.5);
  Drag(CentreOf(distanceEntry), GridPoint(0.7f, 0.3f));
  Seconds(0.5);
  ASSERT_EQ(Controls().size(), 2u);
  ASSERT_NE(Find("Control joystick"), nullptr);
  ASSERT_NE(Find("Control proximity"), nullptr) << Controls()[0]->gameObject()->name() << ", " << Controls()[1]->gameObject()->name();
  Screenshot("live-edit");

  Tap("Play");
  Seconds(0.5);
  ASSERT_TRUE(Workspace()->playing());
  const int before = Received(0x50);
  GameObject* handle = Find("Handle");
  ASSERT_NE(handle, nullptr);
  Press(CentreOf(handle));
  for (int i = 1; i <= 8; ++i) {
    MoveTo(CentreOf(handle) + Vector2{0, 30.0f * static_cast<float>(i)});
    Frames(2);
  }
  Seconds(0.3);
  EXPECT_GT(Received(0x50), before) << "the joystick drives the motors";
  EXPECT_GT(RemoteService::Instance().motors[0], 0);
  EXPECT_LT(RemoteService::Instance().motors[1], 0);
  Screenshot("live-play");
  Release(CentreOf(handle));
  Seconds(1);
  EXPECT_EQ(RemoteService::Instance().motors[0], 0) << "let go, the robot stops";
  auto* value = Find("Control proximity")->GetComponentInChildren<engine::Text>(true);
  bool shown = false;
  for (auto* t : Find("Control proximity")->GetComponentsInChildren<engine::Text>(true)) shown |= t->text() == "57 cm";
  EXPECT_TRUE(shown) << (value ? value->text() : "");

  Tap("Play");  // stop
  Tap("Back");
  Frames(3);
  EXPECT_EQ(handover::hubPage, handover::kLiveProjectsPage);
  auto saved = ProjectLive::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].name, "Project");
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".png")) << "the preview beside the layout";
  ASSERT_EQ(saved[0].controls.size(), 2u);
  for (const ControlXml& c : saved[0].controls) {
    EXPECT_EQ(ControlKinds::Problem(c), std::nullopt) << c.type;
    const MotorSetup wiring;
    if (c.type == "joystick") {
      EXPECT_EQ(c.setup, std::vector<MotorSetup::Rotation>(wiring.rotations.begin(), wiring.rotations.end()));
    }
  }

  ProjectLive::current.Set(saved[0]);
  Open(live::kScreenName);
  Frames(2);
  ASSERT_EQ(Controls().size(), 2u);
  EXPECT_FALSE(Find("Entry joystick ")->GetComponent<ComponentCreator>()->gameObject()->GetComponent<engine::CanvasGroup>()->interactable())
      << "a placed entry stays out of the menu";
}

INSTANTIATE_TEST_SUITE_P(Styles, LiveScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class LiveLayoutTest : public testsupport::ScreenTest {
protected:
  LiveLayoutTest() : ScreenTest(RegisterScreens) {}
  static Grid* TheGrid() { return engine::Scene::FindObjectOfType<Grid>(); }
  static std::vector<ZukiComponent*> Controls() { return engine::Scene::FindObjectsOfType<ZukiComponent>(); }
  static ZukiComponent* ControlOf(const std::string& kind) {
    GameObject* o = Find("Control " + kind);
    return o ? o->GetComponent<ZukiComponent>() : nullptr;
  }
};

}  // namespace

TEST_F(LiveLayoutTest, ShippedWorkshopsAlignToTheGrid) {
  handover::workshop = "Rover";
  Open(live::kScreenName);
  Frames(2);
  const Grid* grid = TheGrid();
  ASSERT_EQ(Controls().size(), 4u);
  const ZukiComponent* distance = ControlOf("proximity");
  EXPECT_EQ(distance->x, grid->width() - 1);
  EXPECT_EQ(distance->y, grid->height() - 1);
  EXPECT_EQ(ControlOf("playSound")->x, grid->width() / 2 - 1);
  EXPECT_EQ(ControlOf("led")->y, grid->height() / 2 - 2);
  EXPECT_FALSE(grid->projectChanged) << "opening is no change";
  // Leaving unchanged writes nothing and returns to the workshops.
  Tap("Back");
  Frames(2);
  EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);
  EXPECT_TRUE(ProjectLive::Load().empty());
}

TEST_F(LiveLayoutTest, ACraftedLayoutLoadsWhatCanBePlaced) {
  engine::LogCapture log;
  ProjectLiveXml xml;
  xml.name = "Crafted";
  xml.controls = {{.type = "led", .index = 0, .x = 0, .y = 0},
                  {.type = "led", .index = 1, .x = 0, .y = 0},  // overlaps: first fit
                  {.type = "led", .index = 9},                  // out of range
                  {.type = "wheel"},                            // unknown
                  {.type = "motor", .index = 0},                // no MotorXml
                  {.type = "servo", .index = 2, .x = 500, .y = -4}};  // off the grid: first fit
  ProjectLive::current.Set(xml);
  Open(live::kScreenName);
  Frames(2);
  EXPECT_EQ(Controls().size(), 3u);
  EXPECT_TRUE(log.Contains("live: control skipped: index 9 out of 0-7"));
  EXPECT_TRUE(log.Contains("live: control skipped: unknown type \"wheel\""));
  EXPECT_TRUE(log.Contains("live: control skipped: missing MotorXml"));
  const GridCells& cells = TheGrid()->cells();
  int taken = 0;
  for (int y = 0; y < cells.height(); ++y)
    for (int x = 0; x < cells.width(); ++x) taken += cells.Taken(x, y);
  EXPECT_EQ(taken, 2 + 2 + 1) << "two LEDs of two cells and a servo, none overlapping";
}
