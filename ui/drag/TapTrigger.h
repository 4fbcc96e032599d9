#pragma once
// TapTrigger : engine::Component. Turns a tap on its object into `onTap`: a press and a release
// that were not a drag (the event system's drag, or a move past its drag threshold).
#include "engine/scene/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class TapTrigger : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  engine::Signal<> onTap;  // the listeners, set by the screen

  // Nothing: taking the press is what brings the release here.
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
};
