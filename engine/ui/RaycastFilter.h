#pragma once
// ICanvasRaycastFilter: anything on the path from a graphic up to its canvas that can veto a hit
// (rectangular masks, canvas groups, custom shapes such as a circle). A filter's component is an
// InheritedComponent: the hit test looks for filters only on the objects holding such components.
#include "engine/core/Vector.h"

namespace engine {

class CanvasCamera;

class ICanvasRaycastFilter {
public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const CanvasCamera* camera) const = 0;
};

}  // namespace engine
