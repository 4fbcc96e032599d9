#pragma once
// StateSpacing (component, beside the workspace's StateContainer): a state that grows (a tile
// joins it, a loop takes a member) pushes the states it would reach out of its way, so no two
// states come to overlap and the arrows between them keep the stretch they had (up to kKeptGap).
// An arrow that takes a trigger tile opens up: its two states glide apart until its line shows on
// both sides of its tiles. A pushed state pushes its own neighbours the same way. States placed by
// hand, loaded from a file or made by a drop (which glides clear itself) are left where they are.
// What a frame moved is kept for the view, which follows it (DrawerRoom).
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include "engine/scene/Ref.h"

class State;
class StateContainer;
class Transition;

class StateSpacing : public engine::Component {
public:
  // Canvas units: a gap between two rims is kept as it was when a state grows, but never asked
  // wider than this (room for an arrow's line, its head and a trigger on it).
  static constexpr float kKeptGap = 120;
  // Canvas units of an arrow's line that show on each side of its trigger tiles, past the head on
  // the target's side (the head reaches this far back from the target's rim).
  static constexpr float kLineBesideTiles = 40, kHeadReach = 56;
  // How much of what is left an opening arrow gains in a second (it takes about a fifth of one).
  static constexpr float kOpenRate = 14;

  // A state's outline in its container's frame: a disc (a state) or a box (a loop).
  struct Outline {
    engine::Vector2 centre;
    engine::Vector2 half;
    bool round = true;
  };
  // The free room between two outlines along the shortest way; negative where they overlap.
  static float Gap(const Outline& a, const Outline& b);
  static Outline OutlineOf(const State* state);
  // The room between its states' rims an arrow with these tiles needs to show its line beside them.
  static float RoomForTiles(int tiles, bool orOperator);

  // The states the last frame moved, and those that pushed them or grew: the view keeps them in sight.
  const std::vector<engine::Ref<State>>& moved() const { return moved_; }

  // LateUpdate: after the frame's tweens, so a growing state's new size is seen in its frame.
  void LateUpdate() override;

private:
  // Arrows whose tiles grew in number since the last frame join `opening_`.
  void SeeTriggers(const StateContainer& container);

  std::unordered_map<const State*, engine::Vector2> sizes_;  // each state's size in the last frame
  std::unordered_map<const Transition*, int> tiles_;         // each arrow's trigger tiles in the last frame
  std::vector<engine::Ref<Transition>> opening_;              // arrows whose states glide apart
  std::vector<engine::Ref<State>> moved_;
};
