#pragma once
// Small helpers over the toolkit's rectangles and pointer records that several widgets share.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace UiGeometry {

// The pointer's current point in `rect`'s local coordinates, through the press camera; empty when
// the ray misses the rectangle's plane.
std::optional<engine::Vector2> LocalPoint(const engine::RectTransform& rect, const engine::PointerEventData& e);
// The same for any screen point.
std::optional<engine::Vector2> LocalPoint(const engine::RectTransform& rect, engine::Vector2 screen,
                                          const engine::PointerEventData& e);
// The pointer's current point lies inside `rect` (rotation and scale count).
bool Contains(const engine::RectTransform& rect, const engine::PointerEventData& e);
// Moves `rect`'s object so that the middle of its rectangle lies on the screen point under the
// pointer now, in the rectangle's plane; false, nothing moved, when the ray misses that plane.
bool CentreUnderPointer(engine::RectTransform& rect, const engine::PointerEventData& e);
// Sets both anchors of `rect` to `p` along `axis` (0 x, 1 y), spanning 0..1 across it.
void AnchorAlong(engine::RectTransform& rect, int axis, float p);

}  // namespace UiGeometry
