#pragma once
// ZukiToggle : engine::Component. An on/off switch whose knob slides and whose colours and icon tilt
// follow a 0.2 s tween; a click flips it.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class ZukiToggle : public engine::Component,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
  engine::Ref<engine::Graphic> background;
  engine::Color backgroundOff = engine::Color::White(), backgroundOn = engine::Color::White();
  engine::Ref<engine::RectTransform> knob;
  engine::Ref<engine::Graphic> icon;
  engine::Color iconOff = engine::Color::White(), iconOn = engine::Color::White();
  float iconTilt = 0;  // degrees when on
  engine::Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // On a change: stores, starts the tween from the far end, then raises onValueChanged (not at the
  // tween's end). Setting from code animates too.
  void SetIsOn(bool on);
  // The initial state its builder gives, before the toggle starts (no tween, no event).
  void SetInitial(bool on) { isOn_ = on; }

  void OnPointerClick(engine::PointerEventData& e) override;
  // Empty: they make the toggle the press object so that its click is not taken by a parent.
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}

  // The graphics at fraction f (0 off, 1 on).
  void ApplyGraphics(float f);

protected:
  // Start: the graphics take the current state at once.
  void Start() override { ApplyGraphics(isOn_ ? 1.0f : 0.0f); }

private:
  bool isOn_ = false;
};
