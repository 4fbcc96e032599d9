#include "statemachine/editor/Transition.h"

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

std::vector<Trigger*> Transition::Triggers() const { return triggers_.Live(); }

bool Transition::AddTrigger(Trigger* trigger, int index) {
  if (!triggers_.Insert(trigger, index, kMaxTriggers)) return false;
  trigger->gameObject()->SetParent(gameObject(), false);
  return true;
}

void Transition::RemoveTrigger(Trigger* trigger) { triggers_.Remove(trigger); }

void Transition::OnDestroy() {
  // Both ends may already be going; their lists skip dead handles anyway.
  if (State* f = from()) f->RemoveTransition(this);
  if (State* t = to()) t->RemoveTransition(this);
}
