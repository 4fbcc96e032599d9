/*
 * Turns the tutorial name left in the handover state into a live object under the selector.
 * Instructions::Next writes that name and resets the competing choices before it loads the screen,
 * because Awake reads the name only once.
 */
#include "tutorials/tours/TutorialSelector.h"

#include "engine/scene/Scene.h"
#include "statemachine/editor/ProjectCode.h"
#include "tutorials/tours/Tutorial.h"

void TutorialSelector::Awake() {
  if (!handover::tutorial || handover::tutorial->empty()) return;
  const TutorialTemplate* build = tutorials::FindTemplate(*handover::tutorial);
  if (!build) return;
  // A copy, so the builder outlives its registry entry should that be replaced or cleared while it
  // runs.
  const TutorialTemplate make = *build;
  engine::GameObject* copy = engine::Instantiate([&](engine::GameObject* parent) { return make(parent, view_.host); }, gameObject());
  if (copy) tutorial_ = copy->GetComponentInChildren<Tutorial>(true);
  if (engine::GameObject* bar = view_.progressBar.Get()) bar->SetActive(true);
}

void Instructions::Next() {
  handover::tutorial = "Tutorial 1";
  handover::codeProject.Clear();
  // A tutorial is the only thing the editor opens: no workshop, no challenge.
  handover::workshop.reset();
  handover::challenge = handover::kNoChallenge;
  engine::Scene::LoadScreen("code");
}
