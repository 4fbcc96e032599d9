#pragma once
// LedController : engine::Component. One RGB LED: a hue slider picks the colour, a button switches
// it on and off. Its state is kept across play; entering play pushes it, leaving play switches the
// robot's LED off (unless the module went missing, when nothing is sent).
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

class ZukiComponent;
class ZukiSlider;

struct LedView {
  engine::Ref<engine::Graphic> handler{};       // shows the colour; required
  engine::Ref<engine::Graphic> toggleButton{};  // lit while on; required
};

class LedController : public engine::Component {
public:
  explicit LedController(LedView view = {}) : view_(std::move(view)) {}

  bool on() const { return on_; }
  engine::Color colour() const;
  void PlayMode();
  // Bound to the hue slider (0..1); the colour is sent whether the LED is on or not.
  void ChangeColor(float hue);
  void ToggleState();
  // Takes the hue slider's changes from now on.
  void Listen(ZukiSlider& slider);
  void DeclareMessages(engine::MessageTable& t) override;

protected:
  void Awake() override;
  void OnDisable() override;

private:
  int index() const;
  // Whether the LED is on, with its colour when it is.
  void SendState();

  LedView view_;
  bool on_ = false;
  float hue_ = 0;
  engine::Ref<ZukiComponent> component_;
  engine::Subscription hueChanged_;
};
