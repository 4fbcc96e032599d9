#pragma once
// DragChooser : engine::Component forwards a drag to one of two objects by its first direction;
// PassDrag : engine::Component forwards it to a target or the surrounding scroll view, so that a
// drag starting on a list item scrolls the list.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

class DragChooser : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  engine::Ref<engine::GameObject> horizontal, vertical;
  engine::GameObject* target() const { return target_.Get(); }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

private:
  engine::Ref<engine::GameObject> target_;
};

class PassDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  engine::Ref<engine::GameObject> target;  // optional
  // The scroll view among the parents, found on first use.
  engine::ScrollRect* scrollRect();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

private:
  void Forward(const char* name, engine::PointerEventData& e);
  engine::Ref<engine::ScrollRect> scrollRect_;
};
