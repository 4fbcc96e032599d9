#pragma once
// The fixture of the play-through tests: the app's screens with the tutorials, the simulated
// robot, and the child's gestures on the editor (cards, drags, strokes, sliders, the panel).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "support/ConnectedRobot.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/Tutorial1.h"
#include "tutorials/scripts/Tutorial2.h"
#include "tutorials/scripts/TutorialScripts.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/TutorialList.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "TourCheck.h"

namespace tutorialplay {

using engine::GameObject;
using engine::Vector2;
namespace find = tutorials::find;

inline void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  CodeScreen::Register();
  tutorials::RegisterTutorialScripts();
}

inline State* StateWith(int sound) {
  return find::StateHolding(find::Tile<SoundDataHolder>([sound](const SoundDataHolder& h) { return h.elementNumber() == sound; }));
}

class TutorialPlay : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  TutorialPlay() : WithConnectedRobot(RegisterScreens) {}

  void SetUp() override {
    WithConnectedRobot::SetUp();
    check = std::make_unique<TourCheck>(clock, [] { return Script() ? Script()->scenario() : nullptr; }, [] { return TourTexts(); });
  }
  // Every step looked at showed its target, hand and text clear and within reach.
  void ExpectEveryStepClear() {
    EXPECT_GT(check->looked(), 0);
    EXPECT_THAT(check->faults(), ::testing::IsEmpty());
  }
  // The lines the tutorial shows now: its texts that are on and say something.
  static std::vector<GameObject*> TourTexts() {
    std::vector<GameObject*> out;
    Tutorial* t = Script();
    if (!t) return out;
    for (engine::Text* text : t->gameObject()->GetComponentsInChildren<engine::Text>())
      if (text->isActiveAndEnabled() && !text->text().empty()) out.push_back(text->gameObject());
    return out;
  }
  std::unique_ptr<TourCheck> check;

  void Connect() {
    ConnectRobot(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
                 Module::BitmaskForType(ModuleType::LedRgb, 0));
  }
  // The hub's code page, the pager swiped to the cards, and a tap on the tutorial's card.
  void OpenFromCard(const std::string& name) {
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);
    Vector2 at = CentreOf(Find("Pager"));
    if (layout().name == std::string("phone")) {  // the list sits in a short strip: scroll it up
      Press(at);
      for (int i = 1; i <= 10; ++i) MoveTo(at + Vector2{0, 9.0f * static_cast<float>(i)});
      Frames(30);
      Release(at + Vector2{0, 90});
      Seconds(0.5);
      at = CentreOf(Find("Pager"));
    }
    Drag({at.x * 1.7f, at.y}, {at.x * 0.3f, at.y}, 8);
    Seconds(0.6);
    Tap(Find(name));
    Frames(3);
    ASSERT_EQ(engine::Scene::currentScreen(), "code");
  }
  static Tutorial* Script() { return engine::Scene::FindObjectOfType<Tutorial>(); }
  static int Step() { return Script()->scenario()->current(); }
  static WorkspaceCode* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceCode>(); }
  static Vector2 At(const engine::Component* c) {
    const engine::Vector3 p = c->transform().position();
    return {p.x, p.y};
  }
  static Vector2 At(const GameObject* g) {
    const engine::Vector3 p = g->transform().position();
    return {p.x, p.y};
  }
  // Drags the slider's handle to `fraction` of its length.
  void SlideTo(engine::Slider* slider, float fraction) {
    Look();
    auto* rect = dynamic_cast<const engine::RectTransform*>(&slider->transform());
    const auto c = rect->GetWorldCorners();
    Drag(CentreOf(slider->handleRect.Get()->gameObject()), {c[0].x + (c[2].x - c[0].x) * fraction, (c[0].y + c[2].y) / 2}, 10);
    Frames(2);
  }
  // A point of the workspace, as fractions of its width and height.
  static Vector2 WorkspaceAt(float fx, float fy) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Workspace")->transform());
    const auto c = rect->GetWorldCorners();
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
  }
  // Waits for step `n` (1-based, as the script counts) to begin.
  // Then, as a child looks before acting, until the step has been looked at.
  void ReachStep(int n, double seconds = 10) {
    ASSERT_TRUE(RunUntil([n] { return Step() == n - 1; }, seconds)) << "step " << n << ", at " << Step() + 1;
    Look();
  }
  void Look() { RunUntil([this] { return check->LookedAtCurrent(); }, 1); }
  void DragItemToTarget(const std::string& item) {
    Look();
    GameObject* target = Find("TutorialTarget");
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << "the target shows where to drop";
    Drag(CentreOf(Find(item)), CentreOf(target), 12);
    Seconds(0.5);
  }
  void Stroke(const State* from, const State* to) {
    Look();
    Drag(At(from), At(to), 12);
    Frames(2);
  }
  // A tap on the dimmed area around the settings window, near the screen's top-right corner.
  void ClosePanel() {
    Look();
    auto* dim = dynamic_cast<const engine::RectTransform*>(&Find("SettingsPopup")->FindDeep("Destroy")->transform());
    ASSERT_NE(dim, nullptr);
    const auto c = dim->GetWorldCorners();
    TapAt({c[2].x - 20, c[2].y - 150});
    Seconds(0.4);
  }
  void Run() {
    Look();
    Tap("StartButton");
    Frames(2);
  }
  // Drags from the open panel's colour wheel's middle towards its rim: a colour, not white.
  void PickColour() {
    Look();
    GameObject* wheel = Find("colorWheelWheel");
    ASSERT_NE(wheel, nullptr);
    const Vector2 c = CentreOf(wheel);
    Drag(c, c + Vector2{0, 30}, 6);
    Frames(2);
  }
};

}  // namespace tutorialplay
