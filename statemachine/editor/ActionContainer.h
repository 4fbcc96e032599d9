#pragma once
// ActionContainer (component): the body of one state tile, holding up to five action tiles in
// order: the order on the tile's circle and the order the runtime performs them in.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/TileList.h"

#include "statemachine/elements/Action.h"

class ActionContainer : public engine::Component {
public:
  static constexpr int kMaxTiles = 5;
  // Seconds an emptied state waits before it goes (its last tile glides away first).
  static constexpr double kEmptyDestroySeconds = 0.2;

  // Live tiles in order; a tile destroyed meanwhile (also mid-drag) is never listed.
  std::vector<Action*> Actions() const;
  int Count() const { return static_cast<int>(Actions().size()); }
  // Set once the last tile left: the state is going and takes no more tiles.
  bool Dead() const { return dead_; }
  // The bitwise OR of the tiles' module requirements.
  std::uint64_t Modules() const;

  // Adds a tile at `index` (the end when out of range) as a child of this object; false, nothing
  // changed, when the state is dead or full or holds the tile already.
  bool AddAction(Action* action, int index = -1);
  // Takes a tile out; the last one out ends the state (after kEmptyDestroySeconds).
  void RemoveAction(Action* action);

private:
  TileList<Action> actions_;
  bool dead_ = false;
};
