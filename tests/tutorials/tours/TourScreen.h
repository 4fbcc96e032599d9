/*
 * Lets a test tap through a tour and count what got past it. The constructor only registers Build
 * under "tour"; the objects exist once a derived fixture has called OpenTour, which leaves it time
 * to choose a layout first. A tap from TapObject goes to the middle of the object, through the
 * raycaster on the root, and a button that receives it adds one to `clicks` under its name. Tests
 * compare that map, or let a step's condition poll it through Clicks.
 */
#pragma once
// A small screen for tour tests: buttons A and B, a bar with a Back button, a full-screen overlay
// above them that catches every tap, the three hand pictures and a Scenario on "Tour". The root
// canvas filters its hits through a ScenarioRaycaster.
#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Raycaster.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/StateContainer.h"
#include "support/ScreenTest.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "tutorials/tours/TourHands.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace tourtest {

class TourScreen : public testsupport::ScreenTest {
public:
  using ScreenTest::Find;

protected:
  TourScreen() : ScreenTest([this] { engine::Scene::RegisterScreen("tour", [this] { Build(); }); }) {}

  // Clicks each button received.
  std::map<std::string, int> clicks;
  // Reads without inserting, so a condition polled every frame leaves `clicks` empty until a real
  // tap arrives.
  int Clicks(const std::string& name) const {
    auto it = clicks.find(name);
    return it == clicks.end() ? 0 : it->second;
  }

  void OpenTour() { Open("tour"); }
  // Dereferenced unchecked: the screen must be open.
  static Scenario& Tour() { return *engine::Scene::FindObjectOfType<Scenario>(); }
  static engine::GameObject* Object(const std::string& name) { return Find(name); }
  CodeSession& Session() const { return *session_.Get(); }
  void TapObject(const std::string& name) { TapAt(CentreOf(Find(name))); }

private:
  engine::Ref<CodeSession> session_;
  // The order of creation matters: later children of the root lie above earlier ones, so the
  // background comes first and the overlay after the buttons.
  void Build() {
    auto* root = kit::ScreenCanvas({.name = "TourScreen"});
    // With the ordinary raycaster also on, hits could reach the buttons without passing the tour's
    // filter.
    root->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    root->AddComponent<ScenarioRaycaster>();
    session_ = root->AddComponent<CodeSession>()->ref<CodeSession>();  // the editor's session, as on the code screen
    auto* background = kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = "", .catchesTaps = true});
    background->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks["Background"]; });
    auto* content = kit::Node(root, "Content");
    content->SetTag("Content");
    session_.Get()->BindContent(content, content->AddComponent<StateContainer>());
    auto* target = kit::Picture(content, {.name = "Target", .sprite = "tour_target", .box = {.ignoreLayout = true},
                                          .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-8, -8}, .offsetMaxMm = {8, 8}}});
    target->gameObject()->SetActive(false);
    auto button = [&](const std::string& name, kit::Place place, engine::GameObject* parent) {
      auto view = kit::Button(parent, {.name = name, .text = kit::Text::Plain(name), .box = {.ignoreLayout = true}, .place = place});
      // The name is copied, as the listener outlives this call.
      view.button->onClick.AddListener([this, name] { ++clicks[name]; });
    };
    button("A", {.anchorMin = {0.2f, 0.5f}, .anchorMax = {0.2f, 0.5f}, .offsetMinMm = {-10, -10}, .offsetMaxMm = {10, 10}}, root);
    button("B", {.anchorMin = {0.8f, 0.5f}, .anchorMax = {0.8f, 0.5f}, .offsetMinMm = {-10, -10}, .offsetMaxMm = {10, 10}}, root);
    button("C", {.anchorMin = {0.5f, 0.2f}, .anchorMax = {0.5f, 0.2f}, .offsetMinMm = {-10, -10}, .offsetMaxMm = {10, 10}}, root);
    // A strip 16 mm high along the top edge.
    auto* bar = kit::Node(root, "Bar", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -16}});
    button("Back", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .offsetMinMm = {2, -6}, .offsetMaxMm = {26, 6}}, bar);
    kit::Panel(root, {.name = "Overlay", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
    auto* tour = kit::Node(root, "Tour");
    auto* scenario = tour->AddComponent<Scenario>();
    // The hands are built last, which puts them above the overlay.
    GiveHands(*scenario, BuildTourHands(root));
  }
};

}  // namespace tourtest
