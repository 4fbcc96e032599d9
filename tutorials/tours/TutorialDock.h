#pragma once
// Finding the editor's dock items for a tutorial, and holding one still while it is dragged from: the item (ObjectCreator) that makes a given
// element. Its template is a builder, so what it makes is looked at by building it once, inactive
// (nothing wakes), and throwing the copy away.
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/elements/DataHolder.h"
#include "ui/drag/ObjectCreator.h"

namespace tutorials {

// True when what `creator` makes passes `match` (called with the copy's root). Items that make
// their element by a function are never matched (it would make a live element).
template <class Match>
bool Makes(const ObjectCreator& creator, Match match) {
  if (!creator.templ) return false;
  engine::GameObject* scratch = engine::GameObject::Create("DockProbe");
  scratch->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(creator.templ, scratch);
  const bool found = copy && match(*copy);
  engine::Destroy(scratch);
  return found;
}

// The first active item below groups[0], then groups[1], ..., whose element index is `index` and
// whose element passes `match`; null when none (a set-up then waits for the dock).
template <class Match>
ObjectCreator* FindCreator(const std::vector<engine::GameObject*>& groups, int index, Match match) {
  for (engine::GameObject* group : groups) {
    if (!group) continue;
    for (ObjectCreator* item : group->GetComponentsInChildren<ObjectCreator>())
      if (item->elementIndex == index && !item->IsDestroying() && Makes(*item, match)) return item;
  }
  return nullptr;
}

// The item that makes a T on its root or below it.
template <class T>
ObjectCreator* GetCreator(const std::vector<engine::GameObject*>& groups, int index) {
  return FindCreator(groups, index, [](const engine::GameObject& copy) { return copy.GetComponentInChildren<T>(true) != nullptr; });
}

// The item that makes a tile of the kind `key` ("standby"): for a kind known by its key alone.
inline ObjectCreator* GetCreator(const std::vector<engine::GameObject*>& groups, std::string_view key, int index) {
  return FindCreator(groups, index, [key](const engine::GameObject& copy) {
    const DataHolder* holder = copy.GetComponentInChildren<DataHolder>(true);
    return holder && holder->kind() == key;
  });
}

// The dock's group of items of `category`, or all its groups for -1; empty without a dock or
// for a category it does not have.
inline std::vector<engine::GameObject*> GetCategory(const Dock* dock, int category = -1) {
  std::vector<engine::GameObject*> out;
  if (!dock) return out;
  const auto& groups = dock->view().groups;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (category < 0 || static_cast<int>(i) == category)
      if (auto* g = groups[i].Get()) out.push_back(g->gameObject());
  return out;
}

}  // namespace tutorials

namespace tutorials {

// A dock item held still while a tutorial drags from it: a drag makes its tile at once (no
// vertical-drag creation) and the scroll view around it stays put; Restore gives both back.
class StillDockItem {
public:
  void Hold(ObjectCreator* c) {
    Restore();
    if (!c) return;
    creator_ = c->ref<ObjectCreator>();
    vertical_ = c->verticalDragEvent;
    c->verticalDragEvent = false;
    if (auto* scroll = c->gameObject()->GetComponentInParent<engine::ScrollRect>(); scroll && scroll->enabled()) {
      scroll->SetEnabled(false);
      scroll_ = scroll->ref<engine::ScrollRect>();
    }
  }
  void Restore() {
    if (ObjectCreator* c = creator_.Get()) c->verticalDragEvent = vertical_;
    if (auto* scroll = scroll_.Get()) scroll->SetEnabled(true);
    creator_ = {};
    scroll_ = {};
  }

private:
  engine::Ref<ObjectCreator> creator_;
  bool vertical_ = false;
  engine::Ref<engine::ScrollRect> scroll_;
};

}  // namespace tutorials
