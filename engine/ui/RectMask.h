#pragma once
// RectMask : Component — clips drawing and hits of its subtree to its rectangle (axis-aligned in
// screen space; nested masks intersect). Viewports of scroll views carry one.
#include "engine/scene/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class RectMask : public InheritedComponent, public ICanvasRaycastFilter {
public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const CanvasCamera* camera) const override;
};

}  // namespace engine
