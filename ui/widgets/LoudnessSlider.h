#pragma once
// LoudnessSlider: Component on a slider of the hub. When the finger is lifted from the slider it
// sets the robot's loudness to the slider's position (0 to 1) × 100, halves to even; nothing is
// sent while the slider is being dragged.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Slider;
}

class LoudnessSlider : public engine::Component, public engine::IPointerUpHandler {
public:
  void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
  // Start: the slider on the same object exists.
  void Start() override;

private:
  engine::Ref<engine::Slider> slider_;
};
