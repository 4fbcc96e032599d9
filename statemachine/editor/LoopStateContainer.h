#pragma once
// LoopStateContainer (component): a loop: a state (its object carries a State) that holds member
// states in a row from left to right and runs them in that order, `count` times per entry.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "statemachine/editor/StateContainer.h"

class LoopStateContainer : public StateContainer {
public:
  float border = 50;   // canvas units between the members and the loop's edge
  float spacing = 50;  // canvas units between neighbouring members
  engine::Ref<engine::Text> countLabel;  // optional: shows the repeat count ("3×", "∞" without end)

  // The repeat count from the LoopDataHolder beside it (0 or less: without end); 1 without one.
  int count() const;
  void SetCount(int count);
  // What the count label shows for a count.
  static std::string CountText(int count);

  // Sorts the members by x (stably, so members at the same x keep their order), puts them in that
  // child order, lines them up centred on the loop and sizes the loop around them.
  void PlaceStates() override;

  // Update: keeps the row placed; a loop left without members goes (its own State leaves first).
  void Update() override;
  // Destroy: the members stay, in the container around the loop, where they stand.
  void OnDestroy() override;
};
