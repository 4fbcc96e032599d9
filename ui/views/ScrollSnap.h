#pragma once
// ScrollSnap : engine::Component. Makes a scroll view come to rest on one of its content's children
// (the nearest, or one set by code until the next drag). Also a layout controller of the content:
// after the content's group lays out, the snap positions are read again and the shown child kept.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/ScrollRect.h"

class ScrollSnap : public engine::Component, public engine::ILayoutController, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
  bool snapHorizontal = true, snapVertical = false;
  float smooth = 10;      // glide rate
  float stopSpeed = 100;  // scroll speed below which the glide starts
  engine::Event<int> onIndexChanged, onDragEnded;

  int target() const { return target_; }
  // Jumps to child `index` at once and keeps it as the target until the user drags again.
  void SetTarget(int index);
  // Re-reads the content's children (after adding or removing some).
  void RefreshSnaps();
  bool dragging() const { return dragging_; }
  engine::ScrollRect* scrollRect() const { return scrollRect_.Get(); }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

protected:
  // Awake: finds its scroll view and the content's layout group, and reads the snaps.
  void Awake() override;
  void Update() override;
  void OnDisable() override { dragging_ = false; }

private:
  engine::RectTransform* Content() const;
  engine::Vector3 ContentPositionOf(int index) const;
  void RefreshPositions();

  engine::Ref<engine::ScrollRect> scrollRect_;
  engine::Ref<engine::Component> layoutGroup_;
  std::vector<engine::Vector3> snapPositions_;
  int target_ = 0;
  bool force_ = false;
  bool dragging_ = false;
};
