/*
 * Applies the small-screen rule once, on waking, to the scaler on its own object. Without a scaler
 * nothing happens at all: no object is scaled and no event is raised.
 */
#include "ui/layout/DeviceScaler.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/layout/ScreenRule.h"

float DeviceScaler::DeviceDiagonalSizeInInches() {
  const auto& m = engine::ScreenInfo::Current();
  return ScreenRule::DiagonalInches(static_cast<float>(m.width), static_cast<float>(m.height), m.dpi);
}

bool DeviceScaler::SmallScreen() { return DeviceDiagonalSizeInInches() <= ScreenRule::SmallDiagonalInches; }

void DeviceScaler::Awake() {
  auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  engine::Vector2 reference = scaler->referenceResolution;
  if (SmallScreen()) {
    engine::Log::Info("small screen " + engine::FormatFloat(DeviceDiagonalSizeInInches()));
    reference.y = smallScreenHeight;
    for (const auto& t : transformsToScale)
      if (auto* o = t.Get()) o->transform().SetLocalScale({smallScale, smallScale, smallScale});
    // Raised before the new reference is written back below. Only its height changes; the width
    // stays as the scaler had it.
    onSmallScreen.Raise();
  }
  scaler->referenceResolution = reference;
}
