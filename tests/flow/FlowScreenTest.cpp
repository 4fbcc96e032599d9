// The flow screen as a child uses it, from the hub's flow page with the simulated robot: a new
// program, nodes dragged from the dock, two states connected with a button trigger, a run that
// lights the states and sends the robot's commands, the layout settling, leaving saves, and the
// card reopens the program.
#include "flow/FlowScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ConnectionManager.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/storage/Preferences.h"
#include "engine/scene/Scene.h"
#include "flow/FlowDock.h"
#include "flow/FlowSettings.h"
#include "flow/FlowWorkspace.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"

namespace {

using engine::GameObject;
using engine::Vector2;

void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kFlowProjectsPage, flow::BuildFlowProjectsPage);
  flow::RegisterFlowScreen();
}

class FlowScreenTest : public testsupport::ScreenStyleTest {
protected:
  FlowScreenTest() : ScreenStyleTest(RegisterScreens) {}
  void SetUp() override {
    ScreenStyleTest::SetUp();
    // The hub without its one-time notices over it.
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }
  void TearDown() override {
    hub::SetPageContent(handover::kFlowProjectsPage, {});
    ScreenStyleTest::TearDown();
  }
  void Connect(std::uint64_t modules) {
    auto config = testsupport::QuickRobot();
    config.modules = modules;
    MakeRobot(config);
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(RunUntil([this] { return robot()->Ready(); }));
    ConnectionManager::SendHandshake();
    ASSERT_TRUE(RunUntil([] { return ZukiInterface::configInt() != 0; }));
  }
  static flow::FlowWorkspace* Workspace() { return engine::Scene::FindObjectOfType<flow::FlowWorkspace>(); }
  static flow::FlowProgram& Program() { return Workspace()->program(); }
  static Vector2 ScreenOf(Vector2 local) { return Workspace()->ToScreen(local); }
  int Received(std::uint8_t command) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == command;
    return n;
  }
  // Drags a dock item of `category` to a point of the drawing.
  void DragFromDock(const std::string& category, const std::string& item, Vector2 local) {
    if (flow::FlowDock* dock = engine::Scene::FindObjectOfType<flow::FlowDock>(); !dock || dock->selectedCategory() < 0 ||
        !Find(item)) {
      Tap("Category " + category);
      Frames(3);
    }
    GameObject* entry = Find(item);
    ASSERT_NE(entry, nullptr) << item;
    Drag(CentreOf(entry), ScreenOf(local), 10);
    Frames(2);
  }
};

TEST_P(FlowScreenTest, MakeRunSaveAndReopenAProgram) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::LedRgb, 0) |
          Module::BitmaskForType(ModuleType::Button, 0));
  handover::hubPage = handover::kFlowProjectsPage;
  Open("vu_doziv");
  Seconds(1);
  Tap("NewProject");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(3);
  ASSERT_EQ(Program().states().size(), 1u);
  flow::FlowState* start = Program().StartState();
  ASSERT_TRUE(start);

  // A sound into the start state, a light into a new state beside it, a motor into that one too.
  DragFromDock("Sounds", "Dock PlaySound 2", start->position);
  ASSERT_EQ(start->ActionsCount(), 1);
  DragFromDock("Lights", "Dock Led 0", start->position + Vector2{450, 0});
  ASSERT_EQ(Program().states().size(), 2u);
  flow::FlowState* second = Program().states()[1].get();
  DragFromDock("Motion", "Dock Motor 0", second->actions[0]->position + Vector2{30, 20});
  EXPECT_EQ(second->ActionsCount(), 2) << "dropped on the light, the motor joins its state";
  Seconds(2);
  EXPECT_LT(Program().MaxSpeed(), 5.0f) << "the layout settles";

  // Connect the two states, then hang a button trigger on the arrow.
  Tap("Connect");
  EXPECT_TRUE(flow::FlowWorkspace::connectMode);
  Drag(ScreenOf(start->position), ScreenOf(second->position), 10);
  Frames(2);
  ASSERT_EQ(Program().arrows().size(), 1u);
  Drag(ScreenOf(second->position), ScreenOf(start->position), 10);
  Frames(2);
  EXPECT_EQ(Program().arrows().size(), 1u) << "no arrow into the start state";
  Tap("Connect");
  EXPECT_FALSE(flow::FlowWorkspace::connectMode);
  DragFromDock("Triggers", "Dock Button 0", Program().ArrowMiddle(*Program().arrows()[0]));
  ASSERT_EQ(Program().arrows()[0]->triggers.size(), 1u);
  Tap("Category Triggers");  // closes the dock
  Seconds(1);

  // Tapping the light opens its settings; a tap beside them closes them.
  Tap(Find("Node Led 0"));
  Frames(2);
  ASSERT_NE(Find("FlowSettings"), nullptr);
  Screenshot("flow-settings");
  Tap("Close");
  Frames(2);
  EXPECT_EQ(Find("FlowSettings"), nullptr);
  Tap(Find("Node Led 0"));
  Frames(2);
  TapAt(CentreOf(Find("Destroy")) * 0.2f);  // beside the window
  Frames(2);
  EXPECT_EQ(Find("FlowSettings"), nullptr);

  Screenshot("flow-program");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // Run: the start state lights and plays its sound; the button takes the arrow.
  Tap("Play");
  Frames(4);
  ASSERT_TRUE(Workspace()->running());
  EXPECT_EQ(Workspace()->highlight().state, start->id);
  EXPECT_EQ(Received(0xA4), 1);
  EXPECT_EQ(Received(0xB1), 1);
  Screenshot("flow-running");
  Seconds(1.5);
  EXPECT_EQ(Workspace()->highlight().state, start->id) << "a trigger arrow waits for its trigger";
  robot()->PressButton(0);
  ASSERT_TRUE(RunUntil([&] { return Workspace()->highlight().state == second->id; }, 3));
  EXPECT_TRUE(RunUntil([&] { return Received(0xA2) == 1 && Received(0xA0) == 1; }, 2));
  // The light's second and the motor's drive end the program: the run stops by itself.
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 10));
  EXPECT_EQ(Workspace()->highlight().state, -1);

  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  EXPECT_EQ(handover::hubPage, handover::kFlowProjectsPage);
  auto saved = flow::OrreryProject::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].states.size(), 2u);
  ASSERT_EQ(saved[0].transitions.size(), 1u);
  EXPECT_EQ(saved[0].transitions[0].triggers.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".jpg")) << "the preview beside the program";
  Seconds(1);
  Screenshot("flow-hub");

  // The card opens the program again; leaving saves over the same file.
  GameObject* open = Find("Open");
  ASSERT_NE(open, nullptr);
  Tap(open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(2);
  EXPECT_EQ(Program().states().size(), 2u);
  EXPECT_EQ(Program().arrows().size(), 1u);
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  EXPECT_EQ(flow::OrreryProject::Load().size(), 1u);
}

TEST_P(FlowScreenTest, AnUntouchedNewProgramIsNotSavedAndToolsStartOff) {
  flow::FlowWorkspace::eraseMode = true;  // left on by an earlier visit
  Open(flow::kScreenName);
  Frames(2);
  EXPECT_FALSE(flow::FlowWorkspace::eraseMode);
  EXPECT_FALSE(flow::FlowWorkspace::connectMode);
  Tap("Back");
  Frames(3);
  EXPECT_TRUE(flow::OrreryProject::Load().empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowTimerUnits, UnitsFollowTheStoredMilliseconds) {
  using flow::TimerUnit;
  struct Case {
    int ms;
    TimerUnit unit;
    int shown;
  };
  for (const Case& c : {Case{0, TimerUnit::Sec, 0}, Case{999, TimerUnit::Ms, 999}, Case{1000, TimerUnit::Sec, 1},
                        Case{1500, TimerUnit::Sec, 1}, Case{59999, TimerUnit::Sec, 59}, Case{60000, TimerUnit::Min, 1}}) {
    EXPECT_EQ(flow::TimerUnitFor(c.ms), c.unit) << c.ms;
    EXPECT_EQ(flow::TimerShown(c.ms, c.unit), c.shown) << c.ms;
  }
  EXPECT_EQ(flow::NextTimerUnit(TimerUnit::Min), TimerUnit::Ms);
  EXPECT_EQ(flow::TimerStored(2.5f, TimerUnit::Sec), 2500);
  EXPECT_EQ(flow::TimerStored(2, TimerUnit::Min), 120000);
  EXPECT_EQ(flow::TimerStored(-3, TimerUnit::Ms), 0);
  EXPECT_EQ(flow::ScaleOf(TimerUnit::Ms).max, 1000);
  EXPECT_EQ(flow::ScaleOf(TimerUnit::Ms).step, 50);

  // Switching a 1500 ms timer's panel to seconds shows 1 and keeps 1500 until the dial moves.
  auto timer = std::make_shared<flow::FlowTriggerData>(flow::FlowTriggerData::Make(flow::TriggerKind::Timer, 0));
  timer->value = 1500;
  auto fields = flow::FieldsOf(timer);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].get(), static_cast<float>(TimerUnit::Sec));
  EXPECT_EQ(fields[1].get(), 1);
  fields[0].set(static_cast<float>(TimerUnit::Ms));
  EXPECT_EQ(timer->value, 1500);
  EXPECT_EQ(fields[1].get(), 1500);
  fields[1].set(700);
  EXPECT_EQ(timer->value, 700);
}

}  // namespace
