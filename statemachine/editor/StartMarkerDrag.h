#pragma once
// StartMarkerDrag (component, on the start marker): the child drags the marker from state to
// state; dropped on a state it makes that state the start, dropped elsewhere it goes back.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class CodeSession;

class StartMarkerDrag : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
  // Awake and OnDestroy keep the session's list of markers On reads.
  void Awake() override;
  void OnDestroy() override;
  // The active marker on `state` or one of its children, or null. Arrows into a state ask every
  // frame: this looks through the screen's markers (one) instead of the state's children.
  static StartMarkerDrag* On(const engine::GameObject* state);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;

private:
  bool dragging_ = false;
  engine::Ref<CodeSession> session_;
};
