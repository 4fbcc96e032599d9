#pragma once
// DeviceScaler : engine::Component on a canvas with a scaler: on a small screen the reference height
// becomes `smallScreenHeight` and the listed objects grow to `smallScale`.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DeviceScaler : public engine::Component {
public:
  struct Def {
    float smallScreenHeight = 1080;  // canvas units: the reference height on a small screen
    float smallScale = 1.5f;
  };
  DeviceScaler() = default;
  // With its settings before it wakes (its awake applies them).
  explicit DeviceScaler(Def def) : smallScreenHeight(def.smallScreenHeight), smallScale(def.smallScale) {}
  float smallScreenHeight = 1080;
  float smallScale = 1.5f;
  std::vector<engine::Ref<engine::GameObject>> transformsToScale;
  engine::Event<> onSmallScreen;

  // The screen's physical diagonal is at most 6.5 inches (computed afresh from the screen metrics).
  static bool SmallScreen();
  static float DeviceDiagonalSizeInInches();

protected:
  // Awake: before the first drawing, so the canvas never shows at the large-screen scale.
  void Awake() override;
};
