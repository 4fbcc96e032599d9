/*
 * Picks one style name from the screen size on waking and runs the matching elements in two
 * passes.
 */
#include "ui/layout/Scaler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "link/ZukiPlugin.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/layout/Element.h"

namespace Zukiworks::Layout {

void Scaler::Awake() {
  if (auto* s = gameObject()->GetComponent<engine::CanvasScaler>()) s->scaleFactor = ZukiPlugin::GetScreenScale();
  Apply(DeviceScaler::SmallScreen() ? "mobile" : "tablet");
}

void Scaler::Apply(std::string_view style) {
  auto elements = gameObject()->GetComponentsInChildren<Element>(true);
  // ElementStyles go first so that a plain element matching the screen's style writes last and
  // overrides what a replacement style set.
  for (Element* e : elements)
    if (dynamic_cast<ElementStyle*>(e) && e->IsStyleApplied(style)) e->Apply();
  for (Element* e : elements)
    if (!dynamic_cast<ElementStyle*>(e) && e->IsStyleApplied(style)) e->Apply();
}

}  // namespace Zukiworks::Layout
