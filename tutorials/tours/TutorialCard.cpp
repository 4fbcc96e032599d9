/*
 * Shows a tutorial's completion as one of two badges and answers a tap on the card. Awake reads
 * the stored flag once and passes it to Complete, which changes only the badges and writes no
 * preference. LoadTutorial uses the controller found by Awake, unless the firmware matches the
 * forced-update build and the screen has an update tour.
 */
#include "tutorials/tours/TutorialCard.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "tutorials/tours/ForceUpdateScenario.h"
#include "ui/kit/Bind.h"

void TutorialCard::Awake() {
  kit::CheckRequired(*this);
  controller_ = engine::Scene::FindObjectOfType<ProjectCodeController>();
  // A tutorial with no stored preference reads as 0 and gets the grey badge.
  Complete(engine::Preferences::GetInt(name_, 0) != 0);
}

void TutorialCard::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "TutorialCard.badgeGrey", view_.badgeGrey);
  kit::Need(out, "TutorialCard.badgeComplete", view_.badgeComplete);
}

void TutorialCard::Complete(bool complete) {
  if (auto* grey = kit::Ref(view_.badgeGrey, "TutorialCard.badgeGrey")) grey->SetActive(!complete);
  if (auto* done = kit::Ref(view_.badgeComplete, "TutorialCard.badgeComplete")) done->SetActive(complete);
}

void TutorialCard::LoadTutorial() {
  if (ZukiInterface::firmwareVersion() == kForcedUpdateFirmware) {
    // The tour may still be inactive, so its object is switched on before its scenario starts.
    if (auto* tour = engine::Scene::FindObjectOfType<ForceUpdateScenario>(true)) {
      tour->gameObject()->SetActive(true);
      if (Scenario* s = tour->scenario()) s->StartScenario();
      return;
    }
    // A screen without the update tour must not leave the tap without an answer.
    engine::Log::Warning("TutorialCard: the robot's firmware needs an update, but this screen has no update tour; opening \"" + name_ + "\"");
  }
  // Awake may have run before the controller existed, so an empty reference is looked up again on
  // each tap.
  if (!controller_) controller_ = engine::Scene::FindObjectOfType<ProjectCodeController>();
  if (auto* c = controller_.Get()) c->LoadTutorial(name_, "");
  else engine::Log::Warning("TutorialCard: no program list on this screen opens \"" + name_ + "\"");
}
