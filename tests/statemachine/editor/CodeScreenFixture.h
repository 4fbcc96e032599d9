#pragma once
// The code screen's test fixture: the screen with the hub's code page standing for the hub, the
// simulated robot connected through the real link, and the child's gestures on the workspace and
// the dock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "support/ConnectedRobot.h"
#include "ui/kit/Screen.h"

namespace codetest {

using engine::GameObject;
using engine::Vector2;

inline void RegisterScreens() {
  CodeScreen::Register();
  // The hub's code page alone stands for the hub.
  engine::Scene::RegisterScreen("vu_doziv", [] { BuildCodeProjectsPage(kit::ScreenCanvas({.name = "Hub"})); });
}

class CodeScreenFixture : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  CodeScreenFixture() : WithConnectedRobot(RegisterScreens) {}

  // The robot with two motors and an LED (`adjust` changes more), connected and configured.
  void Connect(const std::function<void(sim::SimConfig&)>& adjust = {}) {
    auto config = testsupport::QuickRobot();
    config.modules = Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
                     Module::BitmaskForType(ModuleType::LedRgb, 0);
    if (adjust) adjust(config);
    ConnectRobot(config);
  }
  // From the hub's Code page, as the child does: the "new" card opens an empty program.
  void OpenNewProgram() {
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Tap("NewProject");
    Frames(3);
    ASSERT_NE(Workspace(), nullptr);
    Seconds(0.5);  // the robot's lists arrive
  }
  static WorkspaceCode* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceCode>(); }
  static CodeSession* Session() { return Workspace()->session(); }
  static CodeSession::Tool Tool() { return Session()->tool(); }
  static std::vector<State*> States() {
    std::vector<State*> out;
    for (State* s : engine::Scene::FindObjectsOfType<State>())
      if (!s->gameObject()->IsDestroying()) out.push_back(s);
    return out;
  }
  static std::vector<Transition*> Arrows() { return engine::Scene::FindObjectsOfType<Transition>(); }
  // A point of the workspace in pixels, as fractions of its width and height.
  static Vector2 At(float fx, float fy) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Workspace")->transform());
    auto c = rect->GetWorldCorners();
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
  }
  static Vector2 Screen(const engine::Component* c) {
    const engine::Vector3 p = c->transform().position();
    return {p.x, p.y};
  }
  // Opens a dock category and drags one of its items to `to`.
  void DragFromDock(int category, const std::string& item, Vector2 to) {
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() != category) Tap("Category " + std::to_string(category));
    Seconds(0.3);
    GameObject* entry = Find(item);
    ASSERT_NE(entry, nullptr) << item;
    Drag(CentreOf(entry), to, 10);
    Seconds(0.4);
  }
  int Received(std::uint8_t command) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == command;
    return n;
  }
};

}  // namespace codetest
