#pragma once
// StartFlag (component, on the start marker): keeps the marker's flag on the side of its state's
// rim that is clear of the other states (and of the arrows, where a side is), the top when it is
// free, so that a state just above the start state is never covered by the flag.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class State;

class StartFlag : public engine::Component {
public:
  // How far (canvas units) the flag's centre lies inside the marker's edge (the marker reaches past
  // its state's rim, so that the flag stands on the rim), and the clearance it keeps from other
  // states (from arrows it only keeps off).
  static constexpr float kInside = 10;
  static constexpr float kClearance = 6;

  // The flag it places (a child of the marker, anchored to the marker's rim).
  engine::Ref<engine::GameObject> flag;

  // The side the flag stands on now, as a unit vector from the state's centre ((0, 1): on top).
  engine::Vector2 side() const { return side_; }

  // Update: places the flag again when anything in the scene moved or changed shape.
  void Update() override;

private:
  // The state whose rim holds the flag: the marker's parent state, or null while it is carried.
  State* Holder() const;
  // Room (world units) between the flag standing on `side` and the nearest other state, and the
  // nearest drawn part of an arrow; negative when they overlap.
  struct Clearance {
    float states = 1e9f, arrows = 1e9f;
  };
  // The other states and the drawn parts of the arrows (lines, heads, tiles) near `holder`.
  struct Neighbours {
    std::vector<const State*> states;
    std::vector<const engine::RectTransform*> arrowParts;
  };
  static Neighbours Around(const State& holder);
  Clearance Room(const Neighbours& around, engine::Vector2 side, float flagRadius) const;
  void Place(engine::Vector2 side);

  engine::Vector2 side_{0, 1};
  std::uint64_t poses_ = 0, shape_ = 0;
  bool placed_ = false;
};
