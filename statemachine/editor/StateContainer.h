#pragma once
// StateContainer (component): where states live: the workspace has one, and every loop is one.
// Its states are the direct children of its container object that carry a State.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class State;
class Transition;

class StateContainer : public engine::Component {
public:
  // The parent of the container's states; the component's own object unless set.
  engine::GameObject* container() const;
  void SetContainer(engine::GameObject* container) { container_ = engine::Ref<engine::GameObject>(container); }

  std::vector<State*> states() const;
  // The arrows drawn on this container (the workspace's: every arrow of the program is made on
  // it), in the order they were made; those that do not show are left out. A template only so
  // that the arrow's own header is included by its users, never by the container.
  template <class Arrow = Transition>
  std::vector<Arrow*> arrows() const {
    std::vector<Arrow*> out;
    engine::GameObject* c = container();
    for (int i = 0; i < c->childCount(); ++i)
      if (Arrow* t = c->child(i)->template GetComponent<Arrow>(); t && t->gameObject()->activeInHierarchy()) out.push_back(t);
    return out;
  }
  // Makes the state a child of the container (keeping its world place).
  virtual void PinState(State* state);
  // Moves the state out to its screen's content (CodeSession::content), or to no parent.
  virtual void UnpinState(State* state);
  // Places the states; the workspace leaves them where they were put.
  virtual void PlaceStates() {}

private:
  engine::Ref<engine::GameObject> container_;
};
