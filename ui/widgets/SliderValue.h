#pragma once
// SliderValue : engine::Component. Shows the ZukiSlider above it as a whole number, every frame.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ZukiSlider.h"

class SliderValue : public engine::Component {
public:
  engine::Ref<ZukiSlider> slider;
  engine::Ref<engine::Text> text;

protected:
  // Start: the slider among the parents and the own text exist.
  void Start() override;
  void Update() override;
};
