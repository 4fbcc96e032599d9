#pragma once
// StateSpacing (component, beside the workspace's StateContainer): a state that grows (a tile
// joins it, a loop takes a member) pushes the states it would reach out of its way, so no two
// states come to overlap and the arrows between them keep the stretch they had (up to kKeptGap).
// A pushed state pushes its own neighbours the same way. States placed by hand, loaded from a
// file or made by a drop (which glides clear itself) are left where they are.
#include <unordered_map>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class State;
class StateContainer;

class StateSpacing : public engine::Component {
public:
  // Canvas units: a gap between two rims is kept as it was when a state grows, but never asked
  // wider than this (room for an arrow's line, its head and a trigger on it).
  static constexpr float kKeptGap = 120;

  // A state's outline in its container's frame: a disc (a state) or a box (a loop).
  struct Outline {
    engine::Vector2 centre;
    engine::Vector2 half;
    bool round = true;
  };
  // The free room between two outlines along the shortest way; negative where they overlap.
  static float Gap(const Outline& a, const Outline& b);
  static Outline OutlineOf(const State* state);

  // LateUpdate: after the frame's tweens, so a growing state's new size is seen in its frame.
  void LateUpdate() override;

private:
  std::unordered_map<const State*, engine::Vector2> sizes_;  // each state's size in the last frame
};
