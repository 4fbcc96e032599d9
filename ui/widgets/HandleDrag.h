#pragma once
// HandleDrag : engine::Component. What the sliders and the colour wheel share: a drag belongs to the
// pointer that took the handle, follows from the first movement, and ends (with onHandleUp) when
// that pointer is released, the widget is switched off or the app loses focus.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class HandleDrag : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler,
                   public engine::IInitializePotentialDragHandler {
public:
  engine::Event<> onHandleDown, onHandleUp;

  bool dragging() const { return drag_; }

  void OnPointerUp(engine::PointerEventData& e) override {
    if (Owns(e)) EndDrag();
  }
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

protected:
  // True for events of the pointer that holds the drag.
  bool Owns(const engine::PointerEventData& e) const { return drag_ && e.pointerId == pointerId_; }
  void TakeDrag(const engine::PointerEventData& e) {
    drag_ = true;
    pointerId_ = e.pointerId;
  }
  // Runs between the end of the drag and onHandleUp.
  virtual void OnDragEnded() {}
  void EndDrag() {
    drag_ = false;
    OnDragEnded();
    onHandleUp.Raise();
  }
  // A drag held while the widget is switched off would never see its release.
  void OnDisable() override {
    if (drag_) EndDrag();
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused && drag_) EndDrag();
  }

private:
  bool drag_ = false;
  int pointerId_ = 0;
};
