#include "statemachine/editor/ActionContainer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/elements/Action.h"

std::vector<Action*> ActionContainer::Actions() const {
  std::vector<Action*> out;
  for (const auto& r : actions_)
    if (Action* a = r.Get(); a && !a->gameObject()->IsDestroying()) out.push_back(a);
  return out;
}

std::uint64_t ActionContainer::Modules() const {
  std::uint64_t mask = 0;
  for (Action* a : Actions())
    if (auto* r = a->GetComponent<ModuleRequirement>()) mask |= r->requirement();
  return mask;
}

bool ActionContainer::AddAction(Action* action, int index) {
  auto live = Actions();
  if (!action || dead_ || static_cast<int>(live.size()) >= kMaxTiles) return false;
  if (std::find(live.begin(), live.end(), action) != live.end()) return false;
  std::vector<engine::Ref<Action>> next;
  for (Action* a : live) next.emplace_back(a);
  const auto at = index < 0 || index > static_cast<int>(next.size()) ? next.end() : next.begin() + index;
  next.insert(at, engine::Ref<Action>(action));
  actions_ = std::move(next);
  action->gameObject()->SetParent(gameObject(), true);
  const StatePlugin* plugin = GetComponent<StatePlugin>();
  action->SetStateId(plugin ? plugin->Id() : 0);
  return true;
}

void ActionContainer::RemoveAction(Action* action) {
  const bool held = std::any_of(actions_.begin(), actions_.end(), [action](const auto& r) { return r.Get() == action; });
  actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                [action](const engine::Ref<Action>& r) { return !r.Get() || r.Get() == action; }),
                 actions_.end());
  if (!held) return;
  action->SetStateId(0);
  if (Actions().empty() && !dead_) {
    dead_ = true;
    engine::Destroy(gameObject(), kEmptyDestroySeconds);
  }
}
