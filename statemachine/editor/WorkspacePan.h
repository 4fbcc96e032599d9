#pragma once
// WorkspacePan (component, on the workspace background): dragging the background moves the
// workspace content with the finger, so a program larger than the screen can be reached.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class WorkspacePan : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  engine::Ref<engine::GameObject> content;

  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData&) override {}
};
