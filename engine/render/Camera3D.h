#pragma once
// Camera3D : Component — an orthographic or perspective view of 3D models for a ModelView. It
// looks along its transform's forward (+z at identity rotation) with y up; the ModelView's
// rectangle is its viewport.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera3D : public Component {
public:
  bool orthographic = true;
  float orthographicSize = 1;  // world units, half the viewport's height
  float fieldOfView = 60;      // degrees, the viewport's full height (perspective)
  float nearClip = 0.01f;      // world units in front of the camera
  float farClip = 1000;

  // Camera space: x right, y up, z the distance in front.
  Vector3 WorldToView(Vector3 world) const;
  // Normalised viewport coordinates (-1..1 across, y up) and the distance in front; empty
  // outside the near and far planes.
  std::optional<Vector3> ViewToViewport(Vector3 view, float aspect) const;
};

}  // namespace engine
