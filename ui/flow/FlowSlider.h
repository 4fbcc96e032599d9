#pragma once
// FlowSlider : FlowControl. A stepped slider over the toolkit's slider, which counts steps; the
// fill can grow from the middle for signed values.
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/SignalConnection.h"
#include "ui/flow/ColorInheritor.h"

class FlowSlider : public FlowControl {
public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Text> text;  // optional
  bool center = false;
  bool customFill = false;  // the fill stays white
  float minValue = -1, maxValue = 1, defaultValue = 0;
  int step = 1;  // a step below 1 counts as 1
  engine::Event<float> onValueChanged;

  // The inner slider's value times the step.
  virtual float value() const;
  virtual void SetValue(float v);
  // Bound to the inner slider's change event.
  void OnValueChanged(float innerValue);
  void SetColor(engine::Color c) override;

protected:
  // Start: the inner slider takes the range in steps and the default value.
  void Start() override;

private:
  float Step() const { return step < 1 ? 1.0f : static_cast<float>(step); }
  void Refresh();
  engine::Ref<engine::RectTransform> fillRect_;
  SignalConnection<float> connection_;
};
