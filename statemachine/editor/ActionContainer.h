#pragma once
// ActionContainer (component): the body of one state tile, holding up to five action tiles in
// order: the order on the tile's circle and the order the runtime performs them in.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/TileList.h"

#include "statemachine/elements/Action.h"

// What a tile does when its state lays its ring out anew: the editor's tile (ActionTile) glides
// to its new place once the finger has let it go.
class RingPlaced {
public:
  virtual void PlaceWhenCan(engine::Vector3 local) = 0;

protected:
  ~RingPlaced() = default;
};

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

  // The drop rules' doors: add or take out a tile and lay the state out again (animated or at
  // once). A tile taken out goes to the workspace content, keeping its place on the screen.
  void PinAction(Action* action, bool animate);
  void UnpinAction(Action* action, bool animate);
  bool ContainsType(const std::string& type) const;
  bool ContainsTag(const std::string& tag) const;

  // The circle the tiles sit on: neighbours 126 units apart (0 for fewer than two tiles).
  static float ElementRadius(int tiles);
  float ElementRadius() const { return ElementRadius(Count()); }
  // The state's diameter for `tiles` tiles: 2 · (radius + 80); 0 without tiles.
  static float SizeFor(int tiles);
  void RefreshSize(bool animate);
  // Tile i of n at angle 2πi/n on the circle, the first on the positive x axis.
  void RefreshActionPositions(bool animate);

  // Destroy: a size animation still running stops with the state.
  void OnDestroy() override;

private:
  TileList<Action> actions_;
  bool dead_ = false;
};
