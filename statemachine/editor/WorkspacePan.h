#pragma once
// WorkspacePan (component, on the workspace background): dragging the background moves the
// workspace content with the finger, so a program larger than the screen can be reached. The
// finger wins over a glide of the content (a tour framing a step, the view given back after a
// run): the glide stops where it is when the drag begins, and any started during the drag too.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class WorkspacePan : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  engine::Ref<engine::GameObject> content;

  // True from the drag's beginning to its end.
  bool dragging() const { return dragging_; }

  void OnBeginDrag(engine::PointerEventData&) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData&) override { dragging_ = false; }

protected:
  void OnDisable() override { dragging_ = false; }

private:
  void StopGlides();
  bool dragging_ = false;
};
