#pragma once
// kit::Density : engine::Component. On a screen's root canvas: how many canvas units make one
// millimetre on this device, so that builders size targets and text in real millimetres.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace kit {

// Inherited: every builder asks for it from deep in its screen, and the lookup passes only the
// objects that hold such components.
class Density : public engine::InheritedComponent {
public:
  // `canvasSize`: the canvas in canvas units, as the scaler will size it.
  explicit Density(float unitsPerMm, engine::Vector2 canvasSize = {}) : unitsPerMm_(unitsPerMm), canvasSize_(canvasSize) {}
  float unitsPerMm() const { return unitsPerMm_; }
  engine::Vector2 canvasSize() const { return canvasSize_; }
  // The canvas in millimetres.
  engine::Vector2 sizeMm() const { return canvasSize_ * (1 / unitsPerMm_); }
  // Canvas units for `mm` millimetres.
  float Units(float mm) const { return mm * unitsPerMm_; }

  // Units per millimetre for a screen of `dpi` (0: unknown) drawn at canvas scale `canvasScale`.
  static float ForScreen(float dpi, float canvasScale);

private:
  float unitsPerMm_;
  engine::Vector2 canvasSize_;
};

// The screen of `object` in millimetres ({0, 0} outside a kit screen).
engine::Vector2 ScreenMm(const engine::GameObject* object);

// Canvas units for `mm` millimetres on the screen of `object`.
float Mm(const engine::GameObject* object, float mm);

}  // namespace kit
