#pragma once
// PlaySound : engine::Component. A button that plays one of the robot's sounds (or, set in its
// template, one infrared code) at once on every press: sound componentIndex + 1.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "ui/kit/Theme.h"

class ZukiComponent;

struct PlaySoundDef {
  bool ir = false;  // play an infrared code instead of a sound
  engine::Color normal = engine::Color::White();
  engine::Color pressed = kit::Tint::SoundHeld;
};

class PlaySound : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  PlaySound(PlaySoundDef def, engine::Ref<engine::Graphic> target) : def_(def), target_(std::move(target)) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

protected:
  void Awake() override;

private:
  PlaySoundDef def_;
  engine::Ref<engine::Graphic> target_;
  engine::Ref<ZukiComponent> component_;
};
