#pragma once
// WorkspaceScroller : engine::Component. Moves an editor's workspace content with one finger on
// the workspace background; a second finger ends the scroll (the pinch takes over) without a jump.
// Zoom100 : engine::Component. The button that zooms the content back to full size about itself.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace workspace {

class WorkspaceScroller : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IDragHandler {
public:
  explicit WorkspaceScroller(engine::Ref<engine::RectTransform> content) : content_(std::move(content)) {}

  bool dragging() const { return drag_; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

private:
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;

  engine::Ref<engine::RectTransform> content_;
  bool drag_ = false;
  engine::Vector3 offset_;
  int pointerId_ = 0;
  int down_ = 0;  // pointers down on the background
};

class Zoom100 : public engine::Component {
public:
  explicit Zoom100(engine::Ref<WorkspaceScaler> scaler) : scaler_(std::move(scaler)) {}
  // ScaleTo(1) about the button's own place in the content.
  void Click();

private:
  engine::Ref<WorkspaceScaler> scaler_;
};

}  // namespace workspace
