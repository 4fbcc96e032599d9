/*
 * Looks up live sound tiles by their number and, when none has number 1, gives it to one of them.
 */
#include "tutorials/scripts/ScriptFinders.h"

#include <vector>

#include "statemachine/elements/SoundDataHolders.h"

namespace tutorials::find {

SoundDataHolder* Sound(int number) {
  return Tile<SoundDataHolder>([number](const SoundDataHolder& h) { return h.elementNumber() == number; });
}

void GiveSecondSound() {
  if (Sound(1)) return;
  std::vector<SoundDataHolder*> sounds;
  for (SoundDataHolder* h : engine::Scene::FindObjectsOfType<SoundDataHolder>())
    if (!h->gameObject()->IsDestroying()) sounds.push_back(h);
  // Takes the last live tile in the scene's listing order; a lone tile keeps its number.
  if (sounds.size() >= 2) sounds.back()->SetElementNumber(1);
}

}  // namespace tutorials::find
