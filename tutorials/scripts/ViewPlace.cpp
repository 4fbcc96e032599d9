#include "tutorials/scripts/ViewPlace.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/TourFraming.h"

namespace tutorials {
namespace {

const engine::RectTransform* RectOf(const char* name) {
  engine::GameObject* g = engine::Scene::Find(name);
  return g ? dynamic_cast<const engine::RectTransform*>(&g->transform()) : nullptr;
}

struct Bounds {
  float left, bottom, right, top;
};

// The part of the workspace the child can see and drop on, in world units.
std::optional<Bounds> ViewBounds() {
  const engine::RectTransform* workspace = RectOf("Workspace");
  if (!workspace) return std::nullopt;
  const auto w = workspace->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  Bounds b{w[0].x, w[0].y, w[2].x, w[2].y};
  if (const engine::RectTransform* dock = RectOf("DockClip")) b.left = std::max(b.left, dock->GetWorldCorners()[2].x);
  if (const engine::RectTransform* caption = RectOf(kTourLineName)) b.bottom = std::max(b.bottom, caption->GetWorldCorners()[2].y);
  return b;
}

}  // namespace

void PlaceOnView(engine::GameObject* target, engine::Vector2 design) {
  const auto b = ViewBounds();
  if (!target || !b) return;
  // A margin of a tenth on each side keeps a state's circle clear of the edges.
  const float fx = std::clamp(0.5f + design.x / 800.0f, 0.0f, 1.0f) * 0.8f + 0.1f;
  const float fy = std::clamp(0.5f + design.y / 600.0f, 0.0f, 1.0f) * 0.8f + 0.1f;
  // On the program as it lay when the tour began: the tour may have moved it since to show a step.
  const engine::Vector3 shift = TourFraming::ContentShift();
  target->transform().SetPosition({b->left + (b->right - b->left) * fx + shift.x, b->bottom + (b->top - b->bottom) * fy + shift.y, 0});
}

std::optional<engine::Vector3> ViewCentre() {
  const auto b = ViewBounds();
  if (!b) return std::nullopt;
  return engine::Vector3{(b->left + b->right) / 2, (b->bottom + b->top) / 2, 0};
}

}  // namespace tutorials
