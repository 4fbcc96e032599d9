#pragma once
// The flow screen's test fixture: the app's screens with the flow page, the simulated robot with
// chosen modules, the hub's new-program card, dock drags and node panels, as a child does them.
#include <cstdint>
#include <functional>
#include <string>

#include "app/ConnectionManager.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiInput.h"
#include "flow/FlowDock.h"
#include "flow/FlowScreen.h"
#include "flow/FlowWorkspace.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/ConnectedRobot.h"

namespace flowtest {


using engine::GameObject;
using engine::Vector2;

inline void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kFlowProjectsPage, flow::BuildFlowProjectsPage);
  flow::RegisterFlowScreen();
}

class FlowScreenTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  FlowScreenTest() : WithConnectedRobot(RegisterScreens) {}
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
  void Connect(std::uint64_t modules) { ConnectRobot(modules); }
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
      Seconds(0.3);  // the dock opens in 0.2 s
    }
    GameObject* entry = Find(item);
    ASSERT_NE(entry, nullptr) << item;
    Drag(CentreOf(entry), ScreenOf(local), 10);
    Frames(2);
  }
  // A program of two states with actions made, settling, connected and settled, then running:
  // `look` is called at each of those three moments ("settling", "settled", "running").
  void MakeSettleAndRunTwoStates(const std::function<void(const std::string& moment)>& look) {
    Connect(Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::Button, 0));
    NewProgramFromHub();
    flow::FlowState* start = Program().StartState();
    ASSERT_TRUE(start);
    DragFromDock("Sounds", "Dock PlaySound 2", start->position);
    DragFromDock("Sounds", "Dock PlaySound 4", start->position + Vector2{10, 10});
    DragFromDock("Lights", "Dock Led 0", start->position + Vector2{450, 0});
    ASSERT_EQ(Program().states().size(), 2u);
    Tap("Category Lights");  // closes the dock
    Frames(3);
    look("settling");

    Tap("Connect");
    Drag(ScreenOf(start->position), ScreenOf(Program().states()[1]->position), 10);
    Tap("Connect");
    Seconds(2);
    ASSERT_EQ(Program().arrows().size(), 1u);
    look("settled");

    Tap("Play");
    Frames(4);
    ASSERT_TRUE(Workspace()->running());
    look("running");
    Tap("Stop");
    Frames(2);
  }
  // The hub's flow page, then its new-program card.
  void NewProgramFromHub() {
    handover::hubPage = handover::kFlowProjectsPage;
    Open("vu_doziv");
    Seconds(1);
    Tap("NewProject");
    ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
    Frames(3);
  }
  static flow::FlowAction* NodeOf(flow::ActionKind kind) {
    for (const auto& s : Program().states())
      for (const auto& n : s->actions)
        if (n->data->kind == kind) return n.get();
    return nullptr;
  }
  // Opens a node's panel with a tap on it.
  void OpenPanel(flow::ActionKind kind) {
    flow::FlowAction* node = NodeOf(kind);
    ASSERT_NE(node, nullptr);
    TapAt(ScreenOf(node->position));
    Frames(3);
    ASSERT_NE(Find("FlowSettings"), nullptr);
  }
  void ClosePanel() {
    Tap("Close");
    Frames(2);
    ASSERT_EQ(Find("FlowSettings"), nullptr);
  }
  static engine::RectTransform* View() { return engine::RectOf(Find("View")); }
  void Finger(int id, int phase, Vector2 at) {
    if (phase == 0) engine::UiInput::TouchDown(id, at);
    else if (phase == 1) engine::UiInput::TouchMove(id, at);
    else engine::UiInput::TouchUp(id, at);
    Frames(1);
  }
};

}  // namespace flowtest
