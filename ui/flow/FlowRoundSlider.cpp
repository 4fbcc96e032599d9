#include "ui/flow/FlowRoundSlider.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "ui/flow/FlowMath.h"
#include "ui/widgets/DialFace.h"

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
  // A value set in code is shown as given, not as the knob's nearest step.
  refreshing_ = true;
  s->SetValue(m.innerValue);
  refreshing_ = false;
}

void FlowRoundSlider::OnValueChanged(float innerValue, int) {
  if (!refreshing_) value_ = FlowMath::RoundSliderValue(innerValue, turn_);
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

FlowRoundSlider* FlowRoundSlider::Build(engine::GameObject* parent, const Def& def) {
  DialFace face = DialFace::Build(parent, {.name = def.name, .sideMm = def.sideMm});
  auto* dial = face.area->AddComponent<FlowRoundSlider>();
  dial->slider = face.slider->ref<RoundSlider>();
  dial->fill = face.pie->ref<engine::Image>();
  dial->text = face.text->ref<engine::Text>();
  // The pie takes the control's colour: green until a colour parent gives the element's.
  dial->graphics.emplace_back(face.pie);
  dial->SetColor(face.pie->color());
  dial->SetInitial(def.minValue, def.maxValue, def.value, def.step, def.turn);
  // Shown before the first frame; the change events are wired when it starts.
  dial->RefreshSlider();
  dial->Refresh();
  return dial;
}
