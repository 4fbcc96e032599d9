/*
 * Converts millimetres to canvas units with the nearest Density at or above an object, falling
 * back to a default density where there is none.
 */
#include "ui/kit/Density.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "ui/kit/Theme.h"

namespace kit {

float Density::ForScreen(float dpi, float canvasScale) {
  if (!(dpi > 0) || !(canvasScale > 0) || !std::isfinite(dpi) || !std::isfinite(canvasScale)) return DefaultUnitsPerMm;
  // An inch is 25.4 mm: 254 dpi is 10 pixels per millimetre, which at canvas scale 2 gives 5
  // canvas units.
  return dpi / 25.4f / canvasScale;
}

namespace {
// The nearest density at or above `object`, active or not.
const Density* DensityOf(const engine::GameObject* object) { return object ? object->GetComponentInParent<Density>(true) : nullptr; }
}  // namespace

float UnitsPerMm(const engine::GameObject* object) {
  const Density* d = DensityOf(object);
  return d ? d->unitsPerMm() : DefaultUnitsPerMm;
}

engine::Vector2 ScreenMm(const engine::GameObject* object) {
  const Density* d = DensityOf(object);
  return d ? d->sizeMm() : engine::Vector2{};
}

float Mm(const engine::GameObject* object, float mm) { return mm * UnitsPerMm(object); }

}  // namespace kit
