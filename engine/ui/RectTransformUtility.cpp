/*
 * Converts between screen points and a rectangle's plane in both directions. Going inward is a
 * chain: the containment test asks for the local point, which asks where the pointer's ray hits
 * the plane, and an empty result at one step makes the later ones a miss. Going outward, world
 * corners are projected and boxed. Nothing is stored, so results follow the transforms at the time
 * of the call.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                                const CanvasCamera* camera) {
  // Without a camera the ray is parallel to z, so the hit keeps the screen x and y and takes only
  // its z from the plane.
  Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -1e6f}, {0, 0, 1}};
  Vector3 normal = rect.rotation() * Vector3{0, 0, -1};
  Vector3 origin = rect.position();
  float denom = Vector3::Dot(ray.direction, normal);
  // Nearly edge-on: dividing by so small a value would throw the hit out to a huge distance.
  if (std::fabs(denom) < 1e-6f) return std::nullopt;
  float t = Vector3::Dot(origin - ray.origin, normal) / denom;
  if (camera && t < camera->nearClip) return std::nullopt;
  return ray.origin + ray.direction * t;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                                const CanvasCamera* camera) {
  // Scaled to nothing, the rectangle has no inside: its inverse would map every point to its pivot.
  if (const Vector3 scale = rect.lossyScale(); scale.x == 0 || scale.y == 0) return std::nullopt;
  auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
  if (!world) return std::nullopt;
  Vector3 local = rect.InverseTransformPoint(*world);
  // The scale test above catches exact zeros only; a minute scale can still overflow in the
  // inverse.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const CanvasCamera* camera) {
  auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
  return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const CanvasCamera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Rect RectTransformUtility::ScreenBounds(const RectTransform& rect, const CanvasCamera* camera) {
  auto corners = rect.GetWorldCorners();
  // Inverted infinities let the first corner set both ends.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const auto& c : corners) {
    Vector2 s = WorldToScreenPoint(camera, c);
    lo = {std::fmin(lo.x, s.x), std::fmin(lo.y, s.y)};
    hi = {std::fmax(hi.x, s.x), std::fmax(hi.y, s.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
