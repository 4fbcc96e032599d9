/*
 * Prepares an editor screen for a built-in workshop: AddWorkshopExtras builds a hidden rules card
 * and a component that keeps a reference to it, and the component's Start reads handover::workshop
 * to decide what to show.
 */
#include "app/workshops/WorkshopExtras.h"

#include "app/workshops/WorkshopServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "handover/Handover.h"
#include "ui/kit/Build.h"

void WorkshopExtras::Start() {
  if (!handover::workshop) return;
  workshops::HintRequest hint;
  hint.textKey = "workshop.hint_run";
  // Without a "Start" object that has a RectTransform, the hint is still added, only with no
  // target set here.
  if (auto* start = engine::Scene::Find("Start"); start && start->rectTransform<engine::RectTransform>())
    hint.target = start->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  workshops::AddHint(hint);
  if (*handover::workshop == RollerWorkshop)
    if (auto* rules = rollerGameRules.Get()) rules->SetActive(true);
}

namespace workshops {

WorkshopExtras* AddWorkshopExtras(engine::GameObject* editorRoot) {
  auto* rules = kit::Card(editorRoot, {.name = "RollerRules",
                                        .box = {},
                                        .place = {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .offsetMinMm = {kit::Size::MarginMm, kit::Size::MarginMm},
                                                  .offsetMaxMm = {kit::Size::MarginMm + 70, kit::Size::MarginMm + 26}}});
  kit::Label(rules, {.name = "Rules", .text = kit::Text::Key("workshop.roller_rules"), .wrap = true, .box = kit::Grow()});
  // Stays hidden unless Start finds the roller workshop's name in the handover.
  rules->SetActive(false);
  auto* extras = editorRoot->AddComponent<WorkshopExtras>();
  extras->rollerGameRules = rules->ref();
  return extras;
}

}  // namespace workshops
