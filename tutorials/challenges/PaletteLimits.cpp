/*
 * Narrows the palette to the open challenge by running its two bit masks through CategoryUsable
 * and SoundOffered. Categories are set by Start, while sounds are set there and again through
 * SoundsLater after each robot report.
 */
#include "tutorials/challenges/PaletteLimits.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "link/ZukiInterface.h"
#include "tutorials/challenges/ChallengeSelector.h"
#include "ui/kit/Theme.h"

namespace challenges {

void PaletteLimits::Start() {
  ApplyCategories();
  ApplySounds();  // the limit holds before the robot has reported its sounds, too
  // The callback holds a reference rather than a bare this, so a report that finds the component
  // gone or disabled starts no routine.
  sounds_ = ZukiInterface::SoundsEvent.Subscribe([self = ref<PaletteLimits>()](const ZukiInterface::Bytes&) {
    if (PaletteLimits* p = self.Get(); p && p->isActiveAndEnabled()) p->StartRoutine(p->SoundsLater());
  });
}

void PaletteLimits::ApplyCategories() {
  for (std::size_t i = 0; i < def_.categories.size(); ++i) {
    engine::Selectable* button = def_.categories[i].Get();
    if (!button) continue;
    const bool usable = CategoryUsable(def_.availableCategories, static_cast<int>(i));
    button->SetInteractable(usable);
    if (usable) continue;
    if (engine::Graphic* g = button->targetGraphic.Get()) g->SetColor(kit::Tint::CategoryHeldBack);
    // Faded as a whole, its kind's picture too, so that it reads as closed to this challenge.
    engine::CanvasGroup* group = button->GetComponent<engine::CanvasGroup>();
    // A group already on the button is reused, so its alpha is set instead of a second group being
    // added.
    if (!group) group = button->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(kDisabledAlpha);
  }
}

// Sets both states, so an offered item that was hidden is shown again.
void PaletteLimits::ApplySounds() {
  for (const auto& item : def_.soundItems)
    if (ObjectCreator* creator = item.Get()) creator->gameObject()->SetActive(SoundOffered(def_.availableSounds, creator->elementIndex));
}

engine::Routine PaletteLimits::SoundsLater() {
  co_await engine::NextFrame();
  ApplySounds();
}

}  // namespace challenges
