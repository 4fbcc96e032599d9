/*
 * Waits a frame after waking, then polls a virtual set-up once a frame until it reports success.
 */
#include "tutorials/tours/ScenarioHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void ScenarioHelper::Awake() {
  scenario_ = GetComponent<Scenario>();
  if (!scenario_) engine::Log::Error("ScenarioHelper on \"" + gameObject()->name() + "\": no Scenario beside it; the tour cannot run");
  StartRoutine(Setup());
}

engine::Routine ScenarioHelper::Setup() {
  co_await engine::NextFrame();
  while (!SetupScenario()) co_await engine::NextFrame();
}

bool ScenarioHelper::SetupScenario() {
  // Without a Scenario this still returns true, so the polling ends.
  if (Scenario* s = scenario()) s->StartScenario();
  return true;
}
