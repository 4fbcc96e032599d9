#pragma once
// Reads a rectangle's layout properties from its layout elements: per property the highest
// priority that sets it wins (the largest among equals); unset reads as 0; preferred ≥ min.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
  // True when an enabled layout ignorer on the object asks groups to skip it.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
