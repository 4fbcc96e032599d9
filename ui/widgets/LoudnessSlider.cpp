/*
 * Looks up the slider once at Start; each release reads its normalized position, so 0.5 sends 50,
 * and without a slider sends nothing.
 */
#include "ui/widgets/LoudnessSlider.h"

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "link/ZukiInterface.h"

void LoudnessSlider::Start() {
  if (auto* s = GetComponent<engine::Slider>()) slider_ = s->ref<engine::Slider>();
}

void LoudnessSlider::OnPointerUp(engine::PointerEventData&) {
  if (auto* s = slider_.Get()) ZukiInterface::SoundLoudness(true, engine::RoundToInt<int>(s->normalizedValue() * 100.0f));
}
