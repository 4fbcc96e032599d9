#include "tutorials/scripts/ViewPlace.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace tutorials {
namespace {

const engine::RectTransform* RectOf(const char* name) {
  engine::GameObject* g = engine::Scene::Find(name);
  return g ? dynamic_cast<const engine::RectTransform*>(&g->transform()) : nullptr;
}

}  // namespace

void PlaceOnView(engine::GameObject* target, engine::Vector2 design) {
  const engine::RectTransform* workspace = RectOf("Workspace");
  if (!target || !workspace) return;
  const auto w = workspace->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  float left = w[0].x, bottom = w[0].y;
  const float right = w[2].x, top = w[2].y;
  if (const engine::RectTransform* dock = RectOf("DockClip")) left = std::max(left, dock->GetWorldCorners()[2].x);
  if (const engine::RectTransform* caption = RectOf("Caption")) bottom = std::max(bottom, caption->GetWorldCorners()[2].y);
  // A margin of a tenth on each side keeps a state's circle clear of the edges.
  const float fx = std::clamp(0.5f + design.x / 800.0f, 0.0f, 1.0f) * 0.8f + 0.1f;
  const float fy = std::clamp(0.5f + design.y / 600.0f, 0.0f, 1.0f) * 0.8f + 0.1f;
  target->transform().SetPosition({left + (right - left) * fx, bottom + (top - bottom) * fy, 0});
}

}  // namespace tutorials
