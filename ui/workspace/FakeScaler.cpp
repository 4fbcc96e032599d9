/*
 * Derives a scale and a matching size change from a rectangle's height, then gives the scale to
 * the rectangle and the size change to its target.
 */
#include "ui/workspace/FakeScaler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/layout/DeviceScaler.h"

namespace workspace {

FakeScaler::Layout FakeScaler::For(engine::Vector2 size, float designHeight) {
  if (!(size.y > 0) || !(designHeight > 0)) return {{0, 0}, 1};
  const float k = size.y / designHeight;
  // Adding (1/k - 1) times the size makes 1/k times it: 800x540 with design 1080 gives k = 0.5 and
  // a delta of 800x540, so a child stretched over the rectangle measures 1600x1080.
  return {{(1 / k - 1) * size.x, (1 / k - 1) * size.y}, k};
}

void FakeScaler::Start() {
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  engine::RectTransform* target = def_.target.Get();
  if (!rect || !target) return;
  const float design = DeviceScaler::SmallScreen() ? def_.targetHeightMobile : def_.targetHeightTablet;
  if (!(rect->rect().height > 0)) {
    engine::Log::Warning("FakeScaler: " + gameObject()->name() + " has no height");
    return;
  }
  const Layout layout = For(rect->rect().size(), design);
  target->SetSizeDelta(layout.targetSizeDelta);
  transform().SetLocalScale({layout.k, layout.k, 1});
}

}  // namespace workspace
