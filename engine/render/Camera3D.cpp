/*
 * Takes a world point into camera space, then divides by the view's half extents to get viewport
 * coordinates.
 */
#include "engine/render/Camera3D.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

Vector3 Camera3D::WorldToView(Vector3 world) const {
  return transform().rotation().Inverse() * (world - transform().position());
}

std::optional<Vector3> Camera3D::ViewToViewport(Vector3 v, float aspect) const {
  if (v.z < nearClip || v.z > farClip || !(aspect > 0)) return std::nullopt;
  // In perspective the half height grows with distance: at 60 degrees and z = 10 it is about 5.77.
  float halfHeight = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  if (!(halfHeight > 0)) return std::nullopt;
  return Vector3{v.x / (halfHeight * aspect), v.y / halfHeight, v.z};
}

}  // namespace engine
