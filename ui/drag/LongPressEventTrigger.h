#pragma once
// LongPressEventTrigger : engine::Component. Raises onLongPress once when a press is held strictly
// longer than `durationThreshold` seconds; a release, exit or drag before that cancels it, and a
// press that fired does not also click.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class LongPressEventTrigger : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler, public engine::IPointerExitHandler, public engine::IBeginDragHandler {
public:
  float durationThreshold = 1;  // seconds
  engine::Event<> onLongPress;

  bool isPointerDown() const { return isPointerDown_; }
  bool longPressTriggered() const { return longPressTriggered_; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;

protected:
  void Update() override;
  void OnDisable() override { Cancel(); }

private:
  void Cancel();

  bool isPointerDown_ = false, longPressTriggered_ = false;
  double timePressStarted_ = 0;
  engine::PointerEventHandle ed_;  // the press's record, read as gone after its gesture
};
