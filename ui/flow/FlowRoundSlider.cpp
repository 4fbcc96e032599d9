#include "ui/flow/FlowRoundSlider.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "ui/flow/FlowMath.h"

void FlowRoundSlider::SetInitial(float minValue, float maxValue, float value, int step, float turn) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  value_ = value;
  step_ = step;
  turn_ = turn;
}

void FlowRoundSlider::Start() {
  engine::Ref<FlowRoundSlider> self = ref<FlowRoundSlider>();
  if (auto* s = slider.Get())
    subscription_ = s->onValueChanged.Subscribe([self](float v, int i) {
      if (auto* me = self.Get()) me->OnValueChanged(v, i);
    });
  RefreshSlider();
  Refresh();
}

void FlowRoundSlider::RefreshSlider() {
  auto* s = slider.Get();
  if (!s) return;
  FlowMath::RoundMapping m = FlowMath::MapRoundSlider(minValue_, maxValue_, value_, step_, turn_);
  s->minValue = m.innerMin;
  s->maxValue = m.innerMax;
  s->integerStep = m.innerStep;
  s->SetValue(m.innerValue);
}

void FlowRoundSlider::OnValueChanged(float innerValue, int) {
  value_ = FlowMath::RoundSliderValue(innerValue, turn_);
  Refresh();
  onValueChanged.Raise(value_);
}

void FlowRoundSlider::Refresh() {
  auto* s = slider.Get();
  float x = s ? s->value() / -360.0f : 0;
  for (auto* image : {circle.Get(), fill.Get()})
    if (image) {
      image->SetFillClockwise(x > 0);
      image->SetFillAmount(std::fabs(x));
    }
  if (auto* t = text.Get()) t->SetText(engine::FormatFloat(value_));
}
