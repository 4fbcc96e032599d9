#pragma once
// State (component): one state tile of the code editor as a node of the program's graph: the
// arrows that end and start here, in the order they were attached. Its tiles are in the
// ActionContainer and its id in the StatePlugin beside it; a loop carries a State too, with its
// members below it and no plugin of its own.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Transition;
class StatePlugin;
class LoopStateContainer;

class State : public engine::Component {
public:
  // Live arrows only, in attach order (the compiler reads outs in this order).
  std::vector<Transition*> ins() const;
  std::vector<Transition*> outs() const;
  // Called only by Transition's from and to setters, and by an arrow that goes.
  void AddInTransition(Transition* t);
  void AddOutTransition(Transition* t);
  void RemoveTransition(Transition* t);

  // The plugin arrows enter by and leave from: for a plain state its own, for a loop its first
  // (in) and last (out) member's, left to right. Null for a loop without members.
  StatePlugin* GetInPlugin() const;
  StatePlugin* GetOutPlugin() const;
  // Whether a module of `mask` is used by the state's tiles (a loop: its members' tiles too) or by
  // the trigger tiles on its outgoing arrows. A mask of 0 never matches.
  bool ContainsRequirement(std::uint64_t mask) const;
  // The loop container on this object, or null for a plain state. A template only so that the
  // loop's header is included by its users, never by the state.
  template <class Container = LoopStateContainer>
  Container* Loop() const {
    return GetComponent<Container>();
  }

  // Destroy: its arrows go with it (each with its trigger tiles).
  void OnDestroy() override;

private:
  static std::vector<Transition*> Live(const std::vector<engine::Ref<Transition>>& list);
  std::vector<engine::Ref<Transition>> ins_, outs_;
};
