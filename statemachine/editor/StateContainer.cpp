/*
 * Treats the object tree as the list of states: pinning and unpinning only change a state's
 * parent, and states reads the children afresh on each call, in child order, leaving out those
 * being destroyed.
 */
#include "statemachine/editor/StateContainer.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/State.h"

engine::GameObject* StateContainer::container() const {
  if (engine::GameObject* c = container_.Get()) return c;
  return gameObject();
}

std::vector<State*> StateContainer::states() const {
  std::vector<State*> out;
  engine::GameObject* c = container();
  for (int i = 0; i < c->childCount(); ++i)
    if (State* s = c->child(i)->GetComponent<State>(); s && !s->gameObject()->IsDestroying()) out.push_back(s);
  return out;
}

void StateContainer::PinState(State* state) {
  if (state) state->gameObject()->SetParent(container(), true);
}

void StateContainer::UnpinState(State* state) {
  if (!state) return;
  // Keeps the world place, so the state doesn't jump on screen.
  state->gameObject()->SetParent(CodeSession::ContentOf(this), true);
}
