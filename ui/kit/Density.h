#pragma once
// kit::Density : engine::Component. On a screen's root canvas: how many canvas units make one
// millimetre on this device, so that builders size targets and text in real millimetres.
#include "engine/scene/Component.h"

namespace kit {

class Density : public engine::Component {
public:
  explicit Density(float unitsPerMm) : unitsPerMm_(unitsPerMm) {}
  float unitsPerMm() const { return unitsPerMm_; }
  // Canvas units for `mm` millimetres.
  float Units(float mm) const { return mm * unitsPerMm_; }

  // Units per millimetre for a screen of `dpi` (0: unknown) drawn at canvas scale `canvasScale`.
  static float ForScreen(float dpi, float canvasScale);

private:
  float unitsPerMm_;
};

// Canvas units for `mm` millimetres on the screen of `object`.
float Mm(const engine::GameObject* object, float mm);

}  // namespace kit
