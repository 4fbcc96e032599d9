#pragma once
// CanvasCamera : Component — an orthographic camera that camera and world-space canvases draw
// through. It looks along its transform's forward (+z at identity rotation); `orthographicSize`
// is half the visible height in world units; the viewport is the screen unless a target size
// is set (offscreen previews).
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit
};

class CanvasCamera : public Component {
public:
  float orthographicSize = 5;   // world units, half the viewport height
  float nearClip = 0;           // world units in front of the camera
  Vector2 targetSize;           // pixels; zero: the screen

  Vector2 ViewportSize() const;
  // The ray through a screen pixel (y up), along the camera's forward.
  Ray ScreenPointToRay(Vector2 screen) const;
  // Pixel position of a world point and its distance in front of the camera (z).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 forward() const;
};

}  // namespace engine
