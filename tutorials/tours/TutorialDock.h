#pragma once
// Finding the editor's dock items for a tutorial: the item (ObjectCreator) that makes a given
// element. Its template is a builder, so what it makes is looked at by building it once, inactive
// (nothing wakes), and throwing the copy away.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/drag/ObjectCreator.h"

namespace tutorials {

// True when what `creator` makes carries a T on its root or below it. Items that make their
// element by a function are never matched (it would make a live element).
template <class T>
bool MakesA(const ObjectCreator& creator) {
  if (!creator.templ) return false;
  engine::GameObject* scratch = engine::GameObject::Create("DockProbe");
  scratch->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(creator.templ, scratch);
  const bool found = copy && copy->GetComponentInChildren<T>(true) != nullptr;
  engine::Destroy(scratch);
  return found;
}

// The first active item below groups[0], then groups[1], ..., whose element index is `index` and
// which makes a T; null when none (a set-up then waits for the dock).
template <class T>
ObjectCreator* GetCreator(const std::vector<engine::GameObject*>& groups, int index) {
  for (engine::GameObject* group : groups) {
    if (!group) continue;
    for (ObjectCreator* item : group->GetComponentsInChildren<ObjectCreator>())
      if (item->elementIndex == index && !item->IsDestroying() && MakesA<T>(*item)) return item;
  }
  return nullptr;
}

}  // namespace tutorials
