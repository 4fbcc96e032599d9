/*
 * Translates between screen points and rectangles for pointer handling, and places rectangles by
 * pointer or by anchor. The pointer helpers use the camera of the press, so a gesture is measured
 * by one camera even when it moves over something drawn by another.
 */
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

bool CentreUnderPointer(engine::RectTransform& rect, const engine::PointerEventData& e) {
  const auto at = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, e.position, e.pressEventCamera());
  if (!at) return false;
  const auto corners = rect.GetWorldCorners();
  // Corners 0 and 2 are opposite, so their mean is the middle whatever the pivot: (0, 0) and (4,
  // 2) give (2, 1).
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  // Only x and y are shifted; the object keeps its depth.
  const engine::Vector3 by{at->x - middle.x, at->y - middle.y, 0};
  rect.SetPosition(rect.position() + by);
  return true;
}

// With axis 0 and p 0.25 the anchors become (0.25, 0) and (0.25, 1): a vertical line a quarter of
// the way across.
void AnchorAlong(engine::RectTransform& rect, int axis, float p) {
  if (axis == 0)
    rect.SetAnchors({p, 0}, {p, 1});
  else
    rect.SetAnchors({0, p}, {1, p});
}

}  // namespace UiGeometry
