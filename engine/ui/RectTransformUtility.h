#pragma once
// Screen-space helpers for rectangles. A null camera means an overlay canvas: world units are
// pixels and the pointer's ray runs along +z.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransformUtility {
public:
  // The world point where the pointer's ray meets the rectangle's plane; empty when it runs parallel
  // or (with a camera) the plane is behind it.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                   const CanvasCamera* camera);
  // The same in the rectangle's local space (x, y). Callers skip their step when it is empty.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                   const CanvasCamera* camera);
  // Inside the rectangle through its full inverse transform; left and bottom edges inside, right and top outside.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const CanvasCamera* camera);
  static Vector2 WorldToScreenPoint(const CanvasCamera* camera, Vector3 world);
  // Axis-aligned screen box around the rectangle's world corners (masks, culling).
  static Rect ScreenBounds(const RectTransform& rect, const CanvasCamera* camera);
};

}  // namespace engine
