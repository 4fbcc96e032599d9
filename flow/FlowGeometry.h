#pragma once
// FlowGeometry: the plane geometry of the flow editor's drawing: the smallest circle around a
// state's nodes (Welzl's recursion), the pole that holds 4 to 6 nodes in a ring, the rim point of
// a state, the two arcs of an arrow and the places of its triggers. Pure functions; every result
// is finite for finite input, degenerate input included.
#include <vector>

#include "engine/core/Vector.h"

namespace flow {

struct Circle {
  engine::Vector2 centre{};
  float radius = -1;  // below 0: the empty circle, which contains nothing
  bool Contains(engine::Vector2 p, float slack = 1e-3f) const;
};

// The circle through up to three support points. Three (nearly) collinear or coincident points
// give the two-point circle of the longest side, never a circumcircle at infinity.
Circle CircleThrough(const engine::Vector2* points, int count);
// The smallest circle containing every point; the empty circle for no points. The list is
// reordered while the recursion runs and restored afterwards.
Circle SmallestEnclosingCircle(std::vector<engine::Vector2>& points);

// The points on an enclosing circle's rim that make it (up to three indexes into the points).
struct CircleSupport {
  int index[3] = {0, 0, 0};
  int count = -1;  // below 0: none known
};
// The same circle, tried first through the points `support` named last time (a layout's points
// move little from step to step): when the circle through them still holds every point it is the
// smallest one, and the recursion is skipped. `support` names the new circle's points on return.
// `order` is the recursion's scratch list of indexes, owned by the caller so that a layout that
// runs every step reuses one buffer of its own.
Circle SmallestEnclosingCircle(const std::vector<engine::Vector2>& points, CircleSupport& support, std::vector<int>& order);

// Points on a node's rim used by the layout, at 45-degree steps.
inline constexpr int kRimPoints = 8;
// The pole collider's radius for `actions` nodes of diameter 140 around it: the hole inside a ring
// of touching circles; 0 (no pole) outside 4 to 6.
float PoleRadius(int actions);

// The point on a circle of `radius` in `direction` (relative to its centre); the centre itself for
// a zero direction.
engine::Vector2 BoundaryPoint(engine::Vector2 direction, float radius);
engine::Vector2 Rotate(engine::Vector2 v, float radians);

// An arrow's two lines between the ends and the gap in its middle, in the arrow's own frame (x
// along the arrow from its midpoint, y towards the bulge).
struct ArcLines {
  std::vector<engine::Vector2> left, right;
  float height = 0;  // the bulge at the gap; 0 when no lines are drawn
  float radius = 0;
};
inline constexpr float kGapWidth = 50;
inline constexpr float kBendSingle = 0.0017453294f;  // 0.1 degree
inline constexpr float kBendBoth = 0.34906587f;      // 20 degrees, two states linked both ways
ArcLines ArrowArcs(float length, float beta, float gap = kGapWidth);

// Trigger `i` of `n` in the arrow's middle: side by side along the arrow for or, stacked across it
// for and; neighbours never overlap (a trigger is drawn kTriggerSize across).
inline constexpr float kTriggerSize = 80;
inline constexpr float kTriggerSpacingX = kTriggerSize + 10;
inline constexpr float kTriggerSpacingY = 85;
engine::Vector2 TriggerPosition(int i, int n, bool orOperator);

// The push between two linked states `d` apart (to − from): the force on `to` (the opposite acts
// on from); zero from 350 on and below a small distance where no direction exists.
inline constexpr float kMinDistance = 350;
engine::Vector2 Repulsion(engine::Vector2 d);

}  // namespace flow
