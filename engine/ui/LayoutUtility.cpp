/*
 * Resolves a rectangle's layout numbers by letting the layout elements on its object compete for
 * one property at a time. The size getters pick width or height by axis (0 is width) and pass a
 * small reader to one shared scan, so different elements can win different properties. Nothing is
 * cached: a call scans the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
template <class F>
float Property(const RectTransform& rect, F&& get) {
  float value = 0;
  int best = INT_MIN;
  ForEachUi<ILayoutElement>(rect.gameObject(), [&](ILayoutElement& e, Component& c) {
    if (!c.isActiveAndEnabled()) return;
    int priority = e.layoutPriority();
    if (priority < best) return;
    float v = get(e);
    // A negative value means unset and leaves the best priority alone, so a priority 5 element
    // returning -1 still lets a priority 1 element's 40 win.
    if (v < 0) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  });
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float pref = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                         : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // The two come from separate scans, so a minimum of 50 lifts a preferred 30 to 50.
  return std::fmax(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  // One enabled ignorer is enough; another on the same object can't undo it.
  bool ignore = false;
  ForEachUi<ILayoutIgnorer>(rect.gameObject(), [&](ILayoutIgnorer& i, Component& c) {
    if (c.isActiveAndEnabled() && i.ignoreLayout()) ignore = true;
  });
  return ignore;
}

}  // namespace engine
