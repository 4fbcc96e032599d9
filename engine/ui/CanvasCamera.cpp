/*
 * Converts between screen pixels and world space for an orthographic view, with both directions
 * measured from the viewport's centre.
 */
#include "engine/ui/CanvasCamera.h"

#include "engine/scene/Transform.h"
#include "engine/ui/ScreenInfo.h"

namespace engine {

Vector2 CanvasCamera::ViewportSize() const {
  if (targetSize.x > 0 && targetSize.y > 0) return targetSize;
  return ScreenInfo::size();
}

Vector3 CanvasCamera::forward() const { return transform().rotation() * Vector3{0, 0, 1}; }

Ray CanvasCamera::ScreenPointToRay(Vector2 screen) const {
  Vector2 vp = ViewportSize();
  // With orthographicSize 5 and a viewport 1000 pixels high this is 0.01, so a pixel 100 right of
  // centre starts its ray 1 unit to the camera's right; a zero height collapses every ray onto the
  // camera's position.
  float unitsPerPixel = vp.y > 0 ? 2 * orthographicSize / vp.y : 0;
  Vector2 off = (screen - vp * 0.5f) * unitsPerPixel;
  Quaternion q = transform().rotation();
  return {transform().position() + q * Vector3{off.x, off.y, 0}, q * Vector3{0, 0, 1}};
}

Vector3 CanvasCamera::WorldToScreenPoint(Vector3 world) const {
  Vector2 vp = ViewportSize();
  Vector3 local = transform().rotation().Inverse() * (world - transform().position());
  float pixelsPerUnit = orthographicSize > 0 ? vp.y / (2 * orthographicSize) : 0;
  return {vp.x * 0.5f + local.x * pixelsPerUnit, vp.y * 0.5f + local.y * pixelsPerUnit, local.z};
}

}  // namespace engine
