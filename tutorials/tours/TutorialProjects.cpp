/*
 * Greets a newly completed tutorial by fading in its card's badge. Awake collects the badges by
 * card name and makes the greeted one transparent; SetupScenario queues the steps that reveal it,
 * then clears the shared name so that the greeting is queued once.
 */
#include "tutorials/tours/TutorialProjects.h"

#include "engine/core/Numeric.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "handover/Handover.h"
#include "tutorials/tours/TutorialCard.h"
#include "ui/views/Pages.h"

namespace {
constexpr double kBadgeSeconds = 0.5;
constexpr float kBadgeStartScale = 3;
}  // namespace

void TutorialProjects::Awake() {
  if (!handover::tutorialToGreet) {
    engine::Destroy(gameObject());
    return;
  }
  for (TutorialCard* card : engine::Scene::FindObjectsOfType<TutorialCard>(true))
    if (engine::GameObject* badge = card->view().badgeComplete.Get()) badges_[card->name()] = badge->GetComponent<engine::Image>();
  if (auto it = badges_.find(*handover::tutorialToGreet); it != badges_.end())
    if (engine::Image* badge = it->second.Get()) badge->SetColor(engine::Color(1, 1, 1, 0));
  ScenarioHelper::Awake();
}

bool TutorialProjects::SetupScenario() {
  Scenario* s = scenario();
  if (!s || !handover::tutorialToGreet) return true;
  engine::Ref<engine::Image> badge;
  // A name without a card leaves the handle empty, and the badge step then does nothing.
  if (auto it = badges_.find(*handover::tutorialToGreet); it != badges_.end()) badge = it->second;
  if (*handover::tutorialToGreet == "Tutorial 1") {
    if (Pages* p = pages_.Get()) p->SelectPage(0, false);
    s->AddDelayStep(1);
    s->AddStep([pages = pages_] {
      if (Pages* p = pages.Get()) p->SelectPage(1, true);
    });
    s->AddDelayStep(1);
  }
  s->AddStep([badge] {
    engine::Image* image = badge.Get();
    if (!image) return;
    engine::TweenDef def{.duration = kBadgeSeconds, .ease = engine::Ease::QuadInOut, .key = image};
    def.onUpdate = [badge](float v) {
      // Resolved on each update, since the image may be destroyed while the tween runs.
      if (engine::Image* b = badge.Get()) {
        b->SetColor(engine::Color(1, 1, 1, v));
        // Shrinks as the alpha rises: v 0 gives 3, 0.5 gives 2, 1 gives 1.
        const float scale = engine::Lerp(kBadgeStartScale, 1, v);
        b->gameObject()->transform().SetLocalScale({scale, scale, 1});
      }
    };
    engine::Tweens::Value(def, 0.f, 1.f);
  });
  // Cleared only after its last read; the queued steps hold the badge handle, not the name.
  handover::tutorialToGreet.reset();
  return ScenarioHelper::SetupScenario();
}
