#include "live/MotorSlider.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "live/RemoteService.h"
#include "live/ZukiComponent.h"
#include "ui/widgets/ZukiSlider.h"

void MotorSlider::Awake() {
  component_ = ZukiComponent::Of(gameObject());
  SetRight(right_);
}

void MotorSlider::SetRight(bool right) {
  right_ = right;
  const engine::Color on = engine::Color::White(), off{1, 1, 1, 0.5f};
  if (auto* g = view_.reverseLeft.Get()) g->SetColor(right ? off : on);
  if (auto* g = view_.reverseRight.Get()) g->SetColor(right ? on : off);
}

void MotorSlider::UpdateIndicators(float v) {
  if (auto* i = view_.indicatorPositive.Get()) i->SetFillAmount(std::max(0.0f, v));
  if (auto* i = view_.indicatorNegative.Get()) i->SetFillAmount(std::max(0.0f, -v));
  const ZukiComponent* c = component_.Get();
  if (!c) return;
  const int out = engine::RoundToInt<int>(v * 100.0f * (right_ ? 1.0f : -1.0f));
  if (servo_) RemoteService::Instance().SetServo(c->componentIndex, out);
  else RemoteService::Instance().SetMotor(c->componentIndex, out);
}

void MotorSlider::Listen(ZukiSlider& slider) {
  value_ = slider.onValueChanged.Subscribe([self = ref<MotorSlider>()](ZukiSlider& s) {
    if (MotorSlider* m = self.Get()) m->UpdateIndicators(s.value());
  });
}

void ServoDial::Awake() { component_ = ZukiComponent::Of(gameObject()); }

void ServoDial::UpdateAngle(float degrees) {
  if (const ZukiComponent* c = component_.Get())
    RemoteService::Instance().SetServo(c->componentIndex, engine::RoundToInt<int>(degrees / 150.0f * 100.0f));
}
