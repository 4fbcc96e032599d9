/*
 * Shows or removes the start-up panels according to saved preferences. Two static values, the
 * first-launch answer and NewAppScreen::show, last for one run and are shared by all instances.
 * FirstTime both reads and marks the launch, so its callers depend on the cached answer.
 */
#include "app/StartupNotices.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/core/StaticState.h"
#include "statemachine/editor/ProjectCodeController.h"

void SplashScreen::Start() { engine::Time::SetTargetFrameRate(60); }

void SplashScreen::Load() { engine::Scene::LoadScreen("vu_doziv"); }

bool FirstLaunch::FirstTime() {
  if (!firstTime) {
    // Read before the write below: from then on the preference is 1, and only the cached value
    // still says "first".
    firstTime = engine::Preferences::GetInt("launched", 0) == 0;
    if (*firstTime) engine::Preferences::SetInt("launched", 1);  // saves at once
  }
  return *firstTime;
}

void FirstLaunch::Awake() {
  if (!FirstTime())
    for (auto& object : killIfNotFirstTime)
      if (auto* o = object.Get()) engine::Destroy(o);
  engine::Destroy(this);
}

void PolicyOnce::Start() { gameObject()->SetActive(engine::Preferences::GetInt("show_policy", 1) > 0); }

void PolicyOnce::Accept() { engine::Preferences::SetInt("show_policy", 0); }

void OnboardingOffer::Offer() {
  if (!FirstLaunch::FirstTime() || engine::Preferences::GetInt(kOfferedKey, 0) != 0) return;
  // Stored before the dialog opens, so an unanswered offer is not repeated.
  engine::Preferences::SetInt(kOfferedKey, 1);
  gameObject()->SetActive(true);
}

void OnboardingOffer::Accept() {
  gameObject()->SetActive(false);
  ProjectCodeController::OpenTutorial(kTutorial, "");
}

void NewAppScreen::Awake() {
  if (!show || engine::Preferences::GetInt("old_zuki", 0) > 0) gameObject()->SetActive(false);
  show = false;
}

namespace {
// Each test is a new run of the app: a first launch is decided afresh and the notice may show again.
const engine::StaticState::Registrar kRegistered("app.startup", [] {
  FirstLaunch::ResetRun();
  NewAppScreen::show = true;
});
}  // namespace
