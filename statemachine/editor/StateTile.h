#pragma once
// StateTile (component, beside the State on every state and loop object): dragging a state. A
// dragged state leaves its container at once (a loop closes the gap); dropped, it joins the loop
// or workspace under the finger, or goes on the trash bin. A state dropped into a loop loses its
// arrows: a loop's members are joined only through the loop.
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class StateTile : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;

private:
  bool dragging_ = false;
};
