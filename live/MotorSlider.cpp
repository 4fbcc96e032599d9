/*
 * Turns slider values and finger positions into whole-number outputs and updates the control's
 * pictures to match. Both controls look up their ZukiComponent in Awake for the module index, and
 * find the output cache afresh on each change through LiveSession, so off a live screen they still
 * draw but send nothing. The cache is only written here; RemotePlugin flushes it later.
 */
#include "live/MotorSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "live/LiveSession.h"
#include "live/ZukiComponent.h"
#include "ui/kit/Bind.h"
#include "ui/widgets/ZukiSlider.h"

void MotorSlider::Awake() {
  component_ = ZukiComponent::Of(gameObject());
  SetRight(right_);
}

void MotorSlider::SetRight(bool right) {
  right_ = right;
  const engine::Color on = engine::Color::White(), off{1, 1, 1, 0.5f};
  if (auto* g = kit::Ref(view_.reverseLeft, "MotorSlider.reverseLeft")) g->SetColor(right ? off : on);
  if (auto* g = kit::Ref(view_.reverseRight, "MotorSlider.reverseRight")) g->SetColor(right ? on : off);
}

void MotorSlider::UpdateIndicators(float v) {
  if (auto* i = kit::Ref(view_.indicatorPositive, "MotorSlider.indicatorPositive")) i->SetFillAmount(std::max(0.0f, v));
  if (auto* i = kit::Ref(view_.indicatorNegative, "MotorSlider.indicatorNegative")) i->SetFillAmount(std::max(0.0f, -v));
  const ZukiComponent* c = component_.Get();
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (!c || !outputs) return;
  // With v = 0.25 this gives 25 to the right and -25 reversed; the indicators above follow v alone
  // and ignore the direction.
  const int out = engine::RoundToInt<int>(v * 100.0f * (right_ ? 1.0f : -1.0f));
  if (servo_) outputs->SetServo(c->componentIndex, out);
  else outputs->SetMotor(c->componentIndex, out);
}

void MotorSlider::Listen(ZukiSlider& slider) {
  value_ = slider.onValueChanged.Subscribe([self = ref<MotorSlider>()](ZukiSlider& s) {
    if (MotorSlider* m = self.Get()) m->UpdateIndicators(s.value());
  });
}

void ServoDial::Awake() {
  component_ = ZukiComponent::Of(gameObject());
  UpdateAngle(0);
}

void ServoDial::UpdateAngle(float degrees) {
  angle_ = degrees;
  if (auto* pie = kit::Ref(view_.pie, "ServoDial.pie")) {
    pie->SetFillClockwise(degrees >= 0);
    pie->SetFillAmount(std::abs(degrees) / 360.0f);
  }
  // The angle is negated so that a positive one turns the needle the same clockwise way as the
  // pie.
  if (auto* needle = kit::Ref(view_.needle, "ServoDial.needle")) needle->SetLocalRotation(engine::Quaternion::AngleAxis(-degrees, {0, 0, 1}));
  const ZukiComponent* c = component_.Get();
  if (RemoteService* outputs = LiveSession::OutputsOf(this); c && outputs)
    outputs->SetServo(c->componentIndex, engine::RoundToInt<int>(degrees / 150.0f * 100.0f));
}

void ServoDial::Follow(const engine::PointerEventData& e) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect) return;
  auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera());
  if (!local) return;
  const engine::Vector2 d = *local - rect->rect().center();
  if (d.SqrMagnitude() < 1) return;  // at the very centre the direction says nothing
  // x comes before y so that straight up is 0 and right is 90, which sends 60. A finger just left
  // of straight down gives about -170 and is held at -150, so crossing the bottom jumps from one
  // limit to the other.
  const float degrees = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
  UpdateAngle(std::clamp(degrees, -kLimit, kLimit));
}
