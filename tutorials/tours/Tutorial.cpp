/*
 * Prepares a scripted tutorial when it wakes and ends its script with the completion steps. A
 * script must append its own steps before calling SetupScenario here, because saving the
 * completion and giving the background its tap back are queued behind them.
 */
#include "tutorials/tours/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventHandlers.h"
#include "handover/Handover.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/tours/TourFraming.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialProjects.h"

void Tutorial::Awake() {
  ScenarioHelper::Awake();
  // Looked up before the content, since session() falls back on this workspace when
  // CodeSession::Of finds none.
  workspace_ = engine::Scene::FindObjectOfType<WorkspaceCode>();
  progressBar_ = engine::Scene::FindObjectOfType<TutorialProgressBar>(true);
  if (engine::GameObject* c = session() ? session()->content() : nullptr) content_ = c->rectTransform<engine::RectTransform>();
  // The background holds the program: only its own empty area is always touchable.
  if (Scenario* s = scenario()) {
    s->alwaysAllow = {parts.backButton};
    s->alwaysAllowSelf = {parts.background};
    gameObject()->AddComponent<TourFraming>(s->ref<Scenario>());
  }
  SetBackgroundTap(false);
}

WorkspaceCode* Tutorial::workspace() const { return workspace_.Get(); }

CodeSession* Tutorial::session() const {
  if (CodeSession* s = CodeSession::Of(this)) return s;
  const WorkspaceCode* w = workspace();
  return w ? w->session() : nullptr;
}
TutorialProgressBar* Tutorial::progressBar() const { return progressBar_.Get(); }

void Tutorial::SetBackgroundTap(bool on) {
  engine::GameObject* background = parts.background.Get();
  if (!background) return;
  for (int i = 0; i < background->componentCount(); ++i) {
    engine::Component* c = background->component(i);
    // Components with neither interface keep their state.
    if (dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerUpHandler*>(c)) c->SetEnabled(on);
  }
}

bool Tutorial::SetupScenario() {
  Scenario* s = scenario();
  if (!s) return true;
  if (handover::tutorial && !handover::tutorial->empty()) {
    // The preference key is the tutorial's name; the first completion greets it on the list.
    const std::string name = *handover::tutorial;
    // The step runs later, so it holds its own copy of the name and a reference that is checked
    // again.
    s->AddStep([name, self = ref<Tutorial>()] {
      // Read before the write below: a stored 0 means a first completion, and once 1 is stored
      // later runs skip the greeting.
      if (engine::Preferences::GetInt(name, 0) == 0) handover::tutorialToGreet = name;
      engine::Preferences::SetInt(name, 1);
      if (!engine::Preferences::Save()) engine::Log::Warning("Tutorial \"" + name + "\": its completion could not be saved");
      if (CodeSession* session = self ? self->session() : nullptr) session->MarkChanged();
    });
  }
  // Added even when no tutorial name was handed over, so the tap returns either way.
  s->AddStep([self = ref<Tutorial>()] {
    if (Tutorial* t = self.Get()) t->SetBackgroundTap(true);
  });
  return ScenarioHelper::SetupScenario();
}
