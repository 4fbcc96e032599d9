#pragma once
// MotorSlider : engine::Component. The slider control of one motor (or, set in its template, one
// servo): the slider's value -1..1 times 100 in the chosen direction goes into the output cache.
// The slider springs back to 0 when it is let go, switched off or the window loses the focus, and
// that change sends 0 like any other, so the robot never keeps driving without a finger on it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"

class ZukiComponent;
class ZukiSlider;

struct MotorSliderView {
  // All required (the control's template makes them).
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

// ServoDial : engine::Component. The dial control of one servo, on the dial's disc: the finger
// turns its pointer round the dial's centre (straight up is 0, clockwise positive), +-150 degrees
// give +-100, and the servo keeps its angle when the finger lets go.
struct ServoDialView {  // both required
  engine::Ref<engine::Image> pie{};              // filled from the top to the angle
  engine::Ref<engine::RectTransform> needle{};   // turned to the angle
};

class ServoDial : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IInitializePotentialDragHandler {
public:
  static constexpr float kLimit = 150;  // degrees either way

  explicit ServoDial(ServoDialView view = {}) : view_(std::move(view)) {}
  float angle() const { return angle_; }
  // Shows the angle and sends round(degrees / 150 x 100).
  void UpdateAngle(float degrees);
  void OnPointerDown(engine::PointerEventData& e) override { Follow(e); }
  void OnDrag(engine::PointerEventData& e) override { Follow(e); }
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

protected:
  void Awake() override;

private:
  void Follow(const engine::PointerEventData& e);
  ServoDialView view_;
  float angle_ = 0;
  engine::Ref<ZukiComponent> component_;
};
