#pragma once
// MotorSlider : engine::Component. The slider control of one motor (or, set in its template, one
// servo): the slider's value -1..1 times 100 in the chosen direction goes into the output cache.
// The slider springs back to 0 when it is let go, switched off or the window loses the focus, and
// that change sends 0 like any other, so the robot never keeps driving without a finger on it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Graphic.h"

class ZukiComponent;
class ZukiSlider;

struct MotorSliderView {
  engine::Ref<engine::Image> indicatorPositive{}, indicatorNegative{};  // filled by the value's two halves
  engine::Ref<engine::Graphic> reverseLeft{}, reverseRight{};           // direction markers
};

class MotorSlider : public engine::Component {
public:
  MotorSlider(bool servo, MotorSliderView view = {}) : servo_(servo), view_(std::move(view)) {}

  bool servo() const { return servo_; }
  bool right() const { return right_; }
  // Stores the direction and lights its marker; the next slider change uses it.
  void SetRight(bool right);
  void ToggleReverse() { SetRight(!right_); }
  // Bound to the slider's value change; v -1..1.
  void UpdateIndicators(float v);
  // Takes the slider's value changes from now on.
  void Listen(ZukiSlider& slider);

protected:
  void Awake() override;

private:
  bool servo_;
  bool right_ = true;
  MotorSliderView view_;
  engine::Ref<ZukiComponent> component_;
  engine::Subscription value_;
};

// ServoDial : engine::Component. The dial control of one servo: +-150 degrees give +-100.
class ServoDial : public engine::Component {
public:
  void UpdateAngle(float degrees);

protected:
  void Awake() override;

private:
  engine::Ref<ZukiComponent> component_;
};
