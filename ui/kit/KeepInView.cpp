#include "ui/kit/KeepInView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace kit {
namespace {

struct Area {
  engine::Vector2 min, max;
};

// A rectangle's world corners in `space`'s local units.
Area InSpace(const engine::RectTransform& rect, const engine::RectTransform& space) {
  const auto corners = rect.GetWorldCorners();
  Area a{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const engine::Vector3& c : corners) {
    const engine::Vector3 p = space.InverseTransformPoint(c);
    a.min = {std::min(a.min.x, p.x), std::min(a.min.y, p.y)};
    a.max = {std::max(a.max.x, p.x), std::max(a.max.y, p.y)};
  }
  return a;
}

float AxisShift(float min, float max, float areaMin, float areaMax) {
  if (max - min > areaMax - areaMin) return (areaMin + areaMax) / 2 - (min + max) / 2;
  if (min < areaMin) return areaMin - min;
  if (max > areaMax) return areaMax - max;
  return 0;
}

}  // namespace

engine::Vector2 KeepInView::Shift(engine::Vector2 min, engine::Vector2 max, engine::Vector2 areaMin, engine::Vector2 areaMax) {
  return {AxisShift(min.x, max.x, areaMin.x, areaMax.x), AxisShift(min.y, max.y, areaMin.y, areaMax.y)};
}

void KeepInView::LateUpdate() {
  engine::RectTransform* window = window_.Get();
  auto* layer = gameObject()->rectTransform<engine::RectTransform>();
  if (!window || !layer) return;
  // A pop-up faded out shows nothing to place; a page of cards holds one on every card.
  if (const auto* group = gameObject()->GetComponent<engine::CanvasGroup>(); group && group->alpha() <= 0) return;
  // A card growing in or shrinking out has no size to place against.
  const engine::Vector3 scale = layer->lossyScale();
  if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f) return;
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!root || !root->rectTransform()) return;
  const Area screen = InSpace(*root->rectTransform(), *layer);
  if (engine::RectTransform* backdrop = backdrop_.Get()) {
    backdrop->SetAnchoredPosition({(screen.min.x + screen.max.x) / 2 - layer->rect().center().x,
                                   (screen.min.y + screen.max.y) / 2 - layer->rect().center().y});
    backdrop->SetSizeDelta({screen.max.x - screen.min.x, screen.max.y - screen.min.y});
  }
  // The visible page: the screen cut by every mask above the layer.
  Area area = screen;
  for (const engine::GameObject* o = gameObject()->parent(); o; o = o->parent()) {
    const auto* mask = o->GetComponent<engine::RectMask>();
    const auto* rect = o->rectTransform<engine::RectTransform>();
    if (!mask || !mask->isActiveAndEnabled() || !rect) continue;
    const Area m = InSpace(*rect, *layer);
    area.min = {std::max(area.min.x, m.min.x), std::max(area.min.y, m.min.y)};
    area.max = {std::min(area.max.x, m.max.x), std::min(area.max.y, m.max.y)};
  }
  // Where the window stands centred, worked out from where it stands now: moving it there and
  // back every frame would mark the page changed every frame, and a window at rest stays put.
  const engine::Vector2 at = window->anchoredPosition();
  Area w = InSpace(*window, *layer);
  w.min = {w.min.x - at.x, w.min.y - at.y};
  w.max = {w.max.x - at.x, w.max.y - at.y};
  const engine::Vector2 shift = Shift(w.min, w.max, area.min, area.max);
  // Rounding in the corners' round trip moves the answer by a hair from frame to frame.
  constexpr float kStill = 1e-3f;
  if (std::fabs(shift.x - at.x) > kStill || std::fabs(shift.y - at.y) > kStill) window->SetAnchoredPosition(shift);
}

}  // namespace kit
