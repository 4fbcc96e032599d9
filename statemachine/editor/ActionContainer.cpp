#include "statemachine/editor/ActionContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/elements/Action.h"

std::vector<Action*> ActionContainer::Actions() const { return actions_.Live(); }

std::uint64_t ActionContainer::Modules() const {
  std::uint64_t mask = 0;
  for (Action* a : Actions())
    if (auto* r = a->GetComponent<ModuleRequirement>()) mask |= r->requirement();
  return mask;
}

bool ActionContainer::AddAction(Action* action, int index) {
  if (dead_ || !actions_.Insert(action, index, kMaxTiles)) return false;
  action->gameObject()->SetParent(gameObject(), true);
  const StatePlugin* plugin = GetComponent<StatePlugin>();
  action->SetStateId(plugin ? plugin->Id() : 0);
  return true;
}

void ActionContainer::RemoveAction(Action* action) {
  const bool held = actions_.Holds(action);
  actions_.Remove(action);
  if (!held) return;
  action->SetStateId(0);
  if (Actions().empty() && !dead_) {
    dead_ = true;
    engine::Destroy(gameObject(), kEmptyDestroySeconds);
  }
}
