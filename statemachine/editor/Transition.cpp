#include "statemachine/editor/Transition.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "statemachine/editor/State.h"
#include "statemachine/elements/Trigger.h"

void Transition::SetFrom(State* state) {
  if (State* old = from()) old->RemoveTransition(this);
  from_ = engine::Ref<State>(state);
  if (state) state->AddOutTransition(this);
}

void Transition::SetTo(State* state) {
  if (State* old = to()) old->RemoveTransition(this);
  to_ = engine::Ref<State>(state);
  if (state) state->AddInTransition(this);
}

std::vector<Trigger*> Transition::Triggers() const {
  std::vector<Trigger*> out;
  for (const auto& r : triggers_)
    if (Trigger* t = r.Get(); t && !t->gameObject()->IsDestroying()) out.push_back(t);
  return out;
}

bool Transition::AddTrigger(Trigger* trigger, int index) {
  auto live = Triggers();
  if (!trigger || static_cast<int>(live.size()) >= kMaxTriggers) return false;
  if (std::find(live.begin(), live.end(), trigger) != live.end()) return false;
  std::vector<engine::Ref<Trigger>> next;
  for (Trigger* t : live) next.emplace_back(t);
  const auto at = index < 0 || index > static_cast<int>(next.size()) ? next.end() : next.begin() + index;
  next.insert(at, engine::Ref<Trigger>(trigger));
  triggers_ = std::move(next);
  trigger->gameObject()->SetParent(gameObject(), false);
  return true;
}

void Transition::RemoveTrigger(Trigger* trigger) {
  triggers_.erase(std::remove_if(triggers_.begin(), triggers_.end(),
                                 [trigger](const engine::Ref<Trigger>& r) { return !r.Get() || r.Get() == trigger; }),
                  triggers_.end());
}

void Transition::OnDestroy() {
  // Both ends may already be going; their lists skip dead handles anyway.
  if (State* f = from()) f->RemoveTransition(this);
  if (State* t = to()) t->RemoveTransition(this);
}
