#pragma once
// JarvisMarchConvexHull : engine::Component. Every frame, the convex hull (corners and points on
// its edges) of its points' world positions in the x-y plane.
#include <set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class JarvisMarchConvexHull : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> points;
  float size = 0;
  // Ids of the hull's objects, rebuilt every frame.
  std::set<std::uint64_t> result;

protected:
  void Update() override;
};
