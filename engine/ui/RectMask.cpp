/*
 * Vetoes pointer hits outside the mask's rectangle; a disabled mask, or one on an object without a
 * rectangle, vetoes nothing.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask::IsRaycastLocationValid(Vector2 sp, const CanvasCamera* camera) const {
  if (!isActiveAndEnabled()) return true;
  RectTransform* r = RectOf(gameObject());
  return !r || RectTransformUtility::RectangleContainsScreenPoint(*r, sp, camera);
}

}  // namespace engine
