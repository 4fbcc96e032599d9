/*
 * Shows a toolkit slider that counts steps as a value in real units, by multiplying with the step.
 * The inner slider holds the one current value: SetValue writes to it and value() reads from it.
 * Each change it reports redraws the fill and the text before onValueChanged is raised.
 */
#include "ui/flow/FlowSlider.h"

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"

void FlowSlider::Start() {
  if (auto* f = fill.Get()) {
    fillRect_ = f->rectTransform();
    if (center)
      if (auto* r = fillRect_.Get()) r->SetAnchorMin({0, 0.5f});
  }
  engine::Ref<FlowSlider> self = ref<FlowSlider>();
  if (auto* s = slider.Get()) {
    connection_ = SignalConnection<float>(s, s->onValueChanged, [self](float v) {
      if (auto* me = self.Get()) me->OnValueChanged(v);
    });
    s->SetMinValue(minValue / Step());
    s->SetMaxValue(maxValue / Step());
    s->SetValue(defaultValue / Step());
  }
  Refresh();
}

float FlowSlider::value() const {
  auto* s = slider.Get();
  return s ? s->value() * Step() : 0;
}

void FlowSlider::SetValue(float v) {
  if (auto* s = slider.Get()) s->SetValue(v / Step());
}

void FlowSlider::OnValueChanged(float) {
  Refresh();
  onValueChanged.Raise(value());
}

void FlowSlider::Refresh() {
  auto* s = slider.Get();
  auto* f = fill.Get();
  if (s && f) {
    if (center) {
      float inner = s->value();
      bool negative = inner < 0;
      f->transform().SetLocalEulerZ(negative ? 180.0f : 0.0f);
      // Dividing by the end on the same side keeps the amount positive: at -1 in a range of -4 to
      // 4 it is -1 / -4 = 0.25, and the half turn above makes it grow the other way.
      float end = negative ? s->minValue() : s->maxValue();
      f->SetFillAmount(end != 0 ? inner / end : 0);
    } else {
      f->SetFillAmount(s->normalizedValue());
    }
  }
  if (auto* t = text.Get()) t->SetText(engine::FormatFloat(value()));
}

void FlowSlider::SetColor(engine::Color c) {
  FlowControl::SetColor(c);
  if (auto* f = fill.Get()) f->SetColor(customFill ? engine::Color::White() : c);
}
