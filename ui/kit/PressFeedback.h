#pragma once
// kit::PressFeedback : engine::Component. Shrinks its button to 0.95 while a finger is on it
// (the colour tint darkens it), so every touch shows at once.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace kit {

class PressFeedback : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  static constexpr float PressedScale = 0.95f;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
  // Disable: a press cut short (the object hidden under the finger) leaves the scale as it was.
  void OnDisable() override;

private:
  void Release();
  bool pressed_ = false;
  engine::Vector3 scale_{1, 1, 1};
};

}  // namespace kit
