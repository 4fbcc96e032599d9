#pragma once
// Joystick : engine::Component. The handle of an on-screen joystick pad: the drag from where the
// finger first touched, over half the pad's size, gives the axis (-1..1 each, at most length 1).
// Let go, or switched off, it centres and reports (0, 0).
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IInitializePotentialDragHandler {
public:
  engine::Event<engine::Vector2> onAxisChanged;

  // The handle's anchors at (v + 1) / 2 of the pad.
  void SetHandle(engine::Vector2 v);
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

protected:
  void OnDisable() override;

private:
  std::optional<engine::Vector2> InPad(const engine::PointerEventData& e) const;
  engine::Vector2 origin_{};
};
