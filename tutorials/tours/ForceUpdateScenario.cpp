/*
 * Finds the two panels, then queues five steps on the Scenario. Their callbacks hold refs, so a
 * panel that is absent or gone is skipped and the tour still moves on.
 */
#include "tutorials/tours/ForceUpdateScenario.h"

#include "app/RobotStatusDisplays.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tutorials/tours/CoolSideSettings.h"
#include "tutorials/tours/Tutorial.h"

void ForceUpdateScenario::Awake() {
  // Both lookups come before the base Awake, so the refs are set by the time SetupScenario copies
  // them into the steps.
  robotStatus_ = engine::Scene::FindObjectOfType<RobotStatus>();
  coolSideSettings_ = engine::Scene::FindObjectOfType<CoolSideSettings>();
  ScenarioHelper::Awake();
}

bool ForceUpdateScenario::SetupScenario() {
  Scenario* s = scenario();
  if (!s) return true;
  s->ClearSteps();
  s->AddStep([status = robotStatus_] {
    if (auto* r = status.Get()) r->Show(true);
  });
  s->AddDelayStep(0.5);
  s->AddStep([side = coolSideSettings_] {
    if (auto* c = side.Get()) c->Show(true);
  });
  // As long as the height tween of CoolSideSettings, so the update control is uncovered before it
  // starts to pulse.
  s->AddDelayStep(0.5);
  const auto usb = view_.usbUpdate;
  const auto ready = view_.pluggedAndReady;
  if (!ready) engine::Log::Warning("ForceUpdateScenario: no plugged-and-ready marker; the tour ends after showing the update");
  s->AddStep([usb](engine::GameObject* hit, engine::PointerEventData&) { return InsideOf(usb.Get(), hit); }, {}, {},
             // Without its marker the tour cannot know the robot is ready: it must not hold the screen.
             [ready] { return !ready.Get() || ready.Get()->activeInHierarchy(); }, {},
             [usb] { return std::vector<engine::GameObject*>{usb.Get()}; });
  return ScenarioHelper::SetupScenario();
}
