#include "ui/kit/Density.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "ui/kit/Theme.h"

namespace kit {

float Density::ForScreen(float dpi, float canvasScale) {
  if (!(dpi > 0) || !(canvasScale > 0) || !std::isfinite(dpi) || !std::isfinite(canvasScale)) return DefaultUnitsPerMm;
  return dpi / 25.4f / canvasScale;
}

float UnitsPerMm(const engine::GameObject* object) {
  for (auto* o = object; o; o = o->parent())
    if (auto* d = const_cast<engine::GameObject*>(o)->GetComponent<Density>()) return d->unitsPerMm();
  return DefaultUnitsPerMm;
}

engine::Vector2 ScreenMm(const engine::GameObject* object) {
  for (auto* o = object; o; o = o->parent())
    if (auto* d = const_cast<engine::GameObject*>(o)->GetComponent<Density>()) return d->sizeMm();
  return {};
}

float Mm(const engine::GameObject* object, float mm) { return mm * UnitsPerMm(object); }

}  // namespace kit
