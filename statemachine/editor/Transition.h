#pragma once
// Transition (component): one arrow of the code editor, from a source state to a target state,
// carrying trigger tiles; with "or" any one of them takes it, else all of them must fire. An arrow
// without tiles is its source's default, taken once the source's actions are done.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/TileList.h"
#include "statemachine/elements/Trigger.h"

class State;

class Transition : public engine::Component {
public:
  // Trigger tiles an arrow holds at most.
  static constexpr int kMaxTriggers = 2;

  State* from() const { return from_.Get(); }
  State* to() const { return to_.Get(); }
  // Each setter leaves the old end's lists and joins the new end's (outs for from, ins for to).
  void SetFrom(State* state);
  void SetTo(State* state);

  bool orOperator = false;

  // Live tiles only, in order.
  std::vector<Trigger*> Triggers() const;
  // Adds a tile at `index` (the end when out of range); false, nothing changed, when the arrow is
  // full or already holds it. The tile becomes a child of the arrow.
  bool AddTrigger(Trigger* trigger, int index = -1);
  void RemoveTrigger(Trigger* trigger);

  // Destroy: leaves both ends' lists; its tiles go with it (they are its children).
  void OnDestroy() override;

private:
  engine::Ref<State> from_, to_;
  TileList<Trigger> triggers_;
};
