#pragma once
// ClockFace : engine::Component. An analog clock set by dragging: the time of day in minutes turns
// the hour and minute hands, shows "07:05" and scrolls a strip of lines like a turned gear. A drag
// anywhere on the face moves the time by its vertical movement, one screen unit a minute, dragging
// up turning it back.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ClockFace : public engine::Component, public engine::IDragHandler, public engine::IInitializePotentialDragHandler {
public:
  engine::Ref<engine::RectTransform> hourHand, minuteHand, lines;
  engine::Ref<engine::Text> time;
  float linesPeriod = 0;  // canvas units after which the strip's pattern repeats

  // The time shown and its hour and minute, whenever it is set.
  engine::Event<int, int> onTimeChanged;  // hours, minutes

  float minutes() const { return minutes_; }
  // Wraps into the day, turns the hands, shows the time and raises onTimeChanged.
  void SetMinutes(float v);

  void OnDrag(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

  // A face of `sideMm` with its hands, the time below it and the strip beside it, under `parent`.
  static ClockFace* Build(engine::GameObject* parent, float sideMm);

private:
  float minutes_ = 0;
};
