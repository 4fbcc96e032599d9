/*
 * Collects the live points' positions, has ShapeMath find the hull and publishes the matching
 * object ids.
 */
#include "ui/drawing/JarvisMarchConvexHull.h"

#include "engine/scene/GameObject.h"
#include "ui/drawing/ShapeMath.h"

void JarvisMarchConvexHull::Update() {
  std::vector<engine::GameObject*> live;
  std::vector<engine::Vector2> positions;
  for (const auto& p : points)
    if (engine::GameObject* o = p.Get()) {
      // live and positions grow together, so a hull index finds its object.
      live.push_back(o);
      engine::Vector3 w = o->transform().position();
      positions.push_back({w.x, w.y});
    }
  std::set<std::uint64_t> hull;
  for (int i : ShapeMath::ConvexHull(positions)) hull.insert(live[static_cast<size_t>(i)]->id());
  result = std::move(hull);
}
