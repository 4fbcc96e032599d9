#pragma once
// ZukiDial : engine::Component. A dial turned without end stops; the turn is reported within
// +-`limit` degrees while the dial graphic shows the whole turn.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ZukiDial : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler, public engine::IDragHandler, public engine::IInitializePotentialDragHandler {
public:
  engine::Ref<engine::RectTransform> dial;
  float limit = 0;  // degrees, set by its builder
  engine::Ref<engine::Image> progress;  // radial fill
  engine::Event<float> onDial, onDialEnd;  // degrees

  float current() const { return current_; }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;

private:
  void Step(engine::PointerEventData& e);

  float angle_ = 0;    // the finger's last angle
  float current_ = 0;  // accumulated turn, kept across drags
};
