#include "tutorials/challenges/PaletteLimits.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "link/ZukiInterface.h"
#include "tutorials/challenges/ChallengeSelector.h"

namespace challenges {

void PaletteLimits::Start() {
  ApplyCategories();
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
    if (!usable)
      if (engine::Graphic* g = button->targetGraphic.Get()) g->SetColor(kDisabledCategory);
  }
}

void PaletteLimits::ApplySounds() {
  for (const auto& item : def_.soundItems)
    if (ObjectCreator* creator = item.Get()) creator->gameObject()->SetActive(SoundOffered(def_.availableSounds, creator->elementIndex));
}

engine::Routine PaletteLimits::SoundsLater() {
  co_await engine::NextFrame();
  ApplySounds();
}

}  // namespace challenges
