/*
 * Keeps one LED's hue and on state and pushes them to the session's outputs. Slider changes come
 * in through the subscription made in Listen, and the PlayMode message sends the kept state again.
 * Without outputs a change is still kept and shown, just not sent.
 */
#include "live/LedController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "live/LiveSession.h"
#include "live/ZukiComponent.h"
#include "ui/kit/Bind.h"
#include "ui/widgets/ZukiSlider.h"

int LedController::index() const {
  const ZukiComponent* c = component_.Get();
  return c ? c->componentIndex : 0;
}

// Saturation and value stay at 1, so the hue alone decides: 0 gives pure red.
engine::Color LedController::colour() const { return engine::HsvToRgb(hue_, 1, 1); }

void LedController::DeclareMessages(engine::MessageTable& t) {
  engine::Component::DeclareMessages(t);
  t.On("PlayMode", &LedController::PlayMode);
}

void LedController::Awake() {
  component_ = ZukiComponent::Of(gameObject());
}

void LedController::PlayMode() { SendState(); }

void LedController::SendState() {
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (!outputs) return;
  outputs->SetLedOn(index(), on_);
  if (on_) outputs->SetLedColor(index(), colour());
}

void LedController::ChangeColor(float hue) {
  hue_ = hue;
  if (auto* h = kit::Ref(view_.handler, "LedController.handler")) h->SetColor(colour());
  if (RemoteService* outputs = LiveSession::OutputsOf(this)) outputs->SetLedColor(index(), colour());
}

void LedController::ToggleState() {
  on_ = !on_;
  if (auto* b = kit::Ref(view_.toggleButton, "LedController.toggleButton")) b->SetColor(on_ ? engine::Color{1, 1, 1, 0.5f} : engine::Color{0, 0, 0, 0.5f});
  SendState();
}

void LedController::Listen(ZukiSlider& slider) {
  // Holds a ref rather than this, so a slider change after the controller is gone does nothing.
  hueChanged_ = slider.onValueChanged.Subscribe([self = ref<LedController>()](ZukiSlider& s) {
    if (LedController* l = self.Get()) l->ChangeColor(s.value());
  });
}

void LedController::OnDisable() {
  const ZukiComponent* c = component_.Get();
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (!c || !c->elementEnabled() || !outputs) return;
  // on_ and hue_ are left alone, which lets the next PlayMode restore the LED.
  outputs->SetLedColor(index(), {0, 0, 0, 0});
  outputs->SetLedOn(index(), false);
}
