/*
 * The slider found among the parents is read again each frame and its value, rounded to a whole
 * number, becomes the text.
 */
#include "ui/widgets/SliderValue.h"

#include <string>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"

void SliderValue::Start() {
  slider = gameObject()->GetComponentInParent<ZukiSlider>();
  text = gameObject()->GetComponent<engine::Text>();
}

void SliderValue::Update() {
  auto* s = slider.Get();
  auto* t = text.Get();
  if (!s || !t) return;
  t->SetText(std::to_string(engine::RoundToInt<long long>(s->value())));
}
