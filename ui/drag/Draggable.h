#pragma once
// Draggable : engine::Component. Makes its object follow the finger, keeping the grab point under
// it, slightly enlarged while dragged.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class Draggable : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler, public engine::IDragHandler, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
  float dragScale = 1.1f;
  bool dragEvent = false;        // false: press to release; true: drag start to drag end
  bool raycastPosition = false;  // follow the world point of the pointer's raycast
  bool setAsLast = true;         // drawn on top while dragged

  bool dragging() const { return drag_; }
  // Tweens to the dragged or resting scale; with `force` from the opposite end.
  void AnimateDrag(bool drag, bool force);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

private:
  engine::Vector3 PointerPoint(const engine::PointerEventData& e) const;
  void Begin(engine::PointerEventData& e);
  void End();

  bool drag_ = false;
  int pointerId_ = 0;
  engine::Vector3 offset_;
};
