#pragma once
// The code screen's test fixture: the screen with the hub's code page standing for the hub, the
// simulated robot connected through the real link, and the child's gestures on the workspace and
// the dock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "support/ConnectedRobot.h"
#include "statemachine/elements/Trigger.h"
#include "ui/kit/Screen.h"
#include "ui/kit/Theme.h"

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
  static StateContainer* Top() { return Find("States")->GetComponent<StateContainer>(); }
  // A state the editor's way, at a point of the workspace (fractions of its width and height).
  State* StateAt(float fx, float fy, const char* action) {
    const Vector2 p = At(fx, fy);
    GameObject* parent = Top()->container();
    const engine::Vector3 local = parent->transform().InverseTransformPoint({p.x, p.y, 0});
    State* s = CodeTiles::MakeState(parent, local);
    auto* tile = ActionTile(action, s->gameObject());
    EXPECT_TRUE(s->GetComponent<ActionContainer>()->AddAction(tile->GetComponent<::Action>()));
    return s;
  }
  // A tile the way the dock makes it (the kind's look).
  static GameObject* ActionTile(const char* key, GameObject* parent) { return CodeTiles::MakeActionTile(key, parent); }
  static GameObject* TriggerTile(const char* key, GameObject* parent) { return CodeTiles::MakeTriggerTile(key, parent); }
  Transition* ArrowBetween(State* from, State* to, const char* trigger = nullptr) {
    Transition* t = CodeTiles::MakeArrow(Top()->container(), from, to, false);
    if (trigger) {
      EXPECT_TRUE(t->AddTrigger(TriggerTile(trigger, t->gameObject())->GetComponent<::Trigger>()));
    }
    return t;
  }
  // The object's rectangle on the screen (pixels, y up).
  static engine::Rect WorldRect(const GameObject* object) {
    auto c = object->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
  }
  // Whether the pixel at `at` (screen, y up) of `shot` is the arrows' navy.
  static bool Navy(const engine::Bitmap& shot, Vector2 at) {
    const engine::Color32 c = shot.AtScreen(static_cast<int>(at.x), static_cast<int>(at.y));
    const engine::Color32 navy = engine::Color32::From(kit::Palette::Navy());
    return std::abs(c.r - navy.r) + std::abs(c.g - navy.g) + std::abs(c.b - navy.b) < 60;
  }
  int Received(std::uint8_t command) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == command;
    return n;
  }
};

}  // namespace codetest
