#include "ui/UiGeometry.h"

#include "engine/ui/RectTransformUtility.h"

namespace UiGeometry {

std::optional<engine::Vector2> LocalPoint(const engine::RectTransform& rect, engine::Vector2 screen,
                                          const engine::PointerEventData& e) {
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, e.pressEventCamera());
}

std::optional<engine::Vector2> LocalPoint(const engine::RectTransform& rect, const engine::PointerEventData& e) {
  return LocalPoint(rect, e.position, e);
}

bool Contains(const engine::RectTransform& rect, const engine::PointerEventData& e) {
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, e.position, e.pressEventCamera());
}

void AnchorAlong(engine::RectTransform& rect, int axis, float p) {
  if (axis == 0)
    rect.SetAnchors({p, 0}, {p, 1});
  else
    rect.SetAnchors({0, p}, {1, p});
}

}  // namespace UiGeometry
