#pragma once
// Where the arrows of one course hint leave its bubble. Each arrow reaches from its foot towards
// its target and is as wide as a share of its length, so arrows from one point towards targets in
// almost one line from the bubble would lie one over the other: their feet are spread along the
// bubble's long side instead, each foot given to the target that keeps the arrows furthest apart.
// Nor does an arrow pass over a state on its way: the feet move along the edge until each way is clear.
#include <array>
#include <vector>

#include "engine/core/Vector.h"

namespace tutorials {

// The corners of an arrow drawn from `foot` towards `target`, ending `offset` short of it, as wide
// as `widthPerLength` times its length (a point at the foot when the target is nearer than that).
using ArrowQuad = std::array<engine::Vector2, 4>;
ArrowQuad HintArrowQuad(engine::Vector2 foot, engine::Vector2 target, float offset, float widthPerLength);

// How far apart two convex quads are along the axis that parts them best: positive when they are
// apart, negative (how deep) when they overlap.
float QuadSeparation(const ArrowQuad& a, const ArrowQuad& b);

// How much of an arrow from `foot` (inside the bubble or on its edge, `size` its width and height,
// centred on 0) towards `target` shows beyond the bubble, which is drawn over its foot.
float ArrowShownLength(engine::Vector2 foot, engine::Vector2 target, float offset, engine::Vector2 size);

// The box of a state an arrow must not cross (its four corners, in the bubble's space).
ArrowQuad BoxQuad(engine::Vector2 min, engine::Vector2 max);

struct ArrowFeet {
  std::vector<engine::Vector2> feet;  // one a target, in its order
  int faults = 0;                     // what no choice of feet mended (see SpreadArrowFeet)
};

// The foot of each target's arrow on the bubble (its space, centred on it; `size` its width and
// height), for targets in the bubble's space: on the edge that faces the target (the top for one
// above it), so that all of the arrow shows, and spread along it. One target keeps the middle.
// Where those feet leave a fault (an arrow over one of `boxes`, the program's states, other than
// the one its target lies in; an arrow showing less than `leastShown` beyond the bubble; two arrows
// over one another), the feet move along the edge to the places with the fewest; `faults` counts
// what is left.
ArrowFeet SpreadArrowFeet(const std::vector<engine::Vector2>& targets, engine::Vector2 size, float offset, float widthPerLength, float leastShown,
                          const std::vector<ArrowQuad>& boxes = {});

}  // namespace tutorials
