#include "statemachine/editor/StateContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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
  engine::GameObject* content = engine::Scene::FindWithTag("Content");
  state->gameObject()->SetParent(content, true);
}

StateContainer* StateContainer::Workspace() {
  for (StateContainer* c : engine::Scene::FindObjectsOfType<StateContainer>())
    if (!c->GetComponent<State>()) return c;
  return nullptr;
}
