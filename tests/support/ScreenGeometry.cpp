/*
 * Turns RectTransforms into rectangles a test can compare, in world units or in screen pixels. The
 * visible rectangle starts as the object's own bounds and shrinks as the walk up its parents meets
 * active masks. Object and masks go through the same projection helper, so their edges can be
 * compared directly.
 */
#include "support/ScreenGeometry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace testsupport {

namespace {
engine::Rect BoundsOf(const engine::GameObject& object, const engine::RectTransform& rect) {
  engine::Canvas* canvas = engine::Canvas::Of(&object);
  return engine::RectTransformUtility::ScreenBounds(rect, canvas ? canvas->eventCamera() : nullptr);
}
}  // namespace

engine::Rect WorldRect(const engine::GameObject& object) {
  auto* rect = object.rectTransform<engine::RectTransform>();
  if (!rect) return {};
  const auto c = rect->GetWorldCorners();
  // Taking min and max of two opposite corners keeps width and height from going negative when a
  // scale mirrors the object.
  return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                              std::max(c[0].y, c[2].y));
}

std::optional<engine::Rect> VisibleScreenRect(const engine::GameObject& object) {
  auto* rect = object.rectTransform<engine::RectTransform>();
  if (!rect) return std::nullopt;
  engine::Rect r = BoundsOf(object, *rect);
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // Masks clip up to the canvas the object draws in when that canvas sorts on its own (a pop-up's
  // layer): the masks above it cut neither its drawing nor its hits.
  const auto sortsOnItsOwn = [](const engine::GameObject& o) {
    const auto* canvas = o.GetComponent<engine::Canvas>();
    return canvas && canvas->isActiveAndEnabled() && canvas->sortsOnItsOwn();
  };
  for (const engine::GameObject* o = sortsOnItsOwn(object) ? nullptr : object.parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<engine::RectMask>();
    auto* maskRect = o->rectTransform<engine::RectTransform>();
    if (mask && mask->isActiveAndEnabled() && maskRect) {
      const engine::Rect m = BoundsOf(*o, *maskRect);
      x0 = std::max(x0, m.x);
      y0 = std::max(y0, m.y);
      x1 = std::min(x1, m.x + m.width);
      y1 = std::min(y1, m.y + m.height);
    }
    // Tested after this object's mask was applied, so a mask on the sorting canvas itself still
    // cuts.
    if (sortsOnItsOwn(*o)) break;
  }
  // An object from x 0 to 100 under a mask from 120 to 200 ends with x0 120 and x1 100: nothing
  // shows. Edges that merely touch count as hidden too.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

}  // namespace testsupport
