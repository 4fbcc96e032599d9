#pragma once
// FlowRoundSlider : FlowControl. A circular slider measured in turns and running clockwise, over
// the inner RoundSlider which works in degrees counter-clockwise.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/widgets/RoundSlider.h"

class FlowRoundSlider : public FlowControl {
public:
  engine::Ref<RoundSlider> slider;
  engine::Ref<engine::Image> fill, circle;  // radial fills
  engine::Ref<engine::Text> text;
  engine::Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  int step() const { return step_; }
  float turn() const { return turn_; }
  // Each setter maps the range onto the inner slider again.
  void SetMinValue(float v) { minValue_ = v; RefreshSlider(); }
  void SetMaxValue(float v) { maxValue_ = v; RefreshSlider(); }
  void SetValue(float v) { value_ = v; RefreshSlider(); }
  void SetStep(int v) { step_ = v; RefreshSlider(); }
  void SetTurn(float v) { turn_ = v; RefreshSlider(); }
  // Screen data's values before start, without mapping.
  void SetInitial(float minValue, float maxValue, float value, int step, float turn);
  void RefreshSlider();
  // Bound to the inner slider's change event.
  void OnValueChanged(float innerValue, int index);
  // True while a finger holds the knob: the change comes from the child, not from a set.
  bool held() const { return slider && slider->dragging(); }

  struct Def {
    std::string name = "roundSlider";
    float sideMm = 34;
    float minValue = -360, maxValue = 360, value = 0;
    int step = 5;
    float turn = 360;
  };
  // A dial with one knob under `parent` in its layout, showing `value` at once.
  static FlowRoundSlider* Build(engine::GameObject* parent, const Def& def);

protected:
  void Start() override;
  void OnDestroy() override { subscription_.Reset(); }

private:
  void Refresh();
  float minValue_ = -360, maxValue_ = 360, value_ = 0;
  int step_ = 5;
  float turn_ = 360;
  bool refreshing_ = false;
  engine::Subscription subscription_;
};
