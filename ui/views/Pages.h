#pragma once
// Pages : engine::Component. A horizontal pager swiped with the finger or set by code, with page
// dots and an indicator that stretches towards the next dot while a page changes.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

class Pages : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  static constexpr float SwipeThreshold = 500;  // flick speed, local units per second

  std::vector<engine::Ref<engine::RectTransform>> pages;
  engine::SpritePtr dot;
  engine::Ref<engine::RectTransform> indicatorContainer;
  engine::Event<int> onPageChanged;

  float offset() const { return offset_; }
  // Shows page `index` (0.5 s tween when animated, else at once) and raises onPageChanged at once.
  void SelectPage(int index, bool animated);
  engine::RectTransform* indicator() const { return indicator_.Get(); }
  const std::vector<engine::Ref<engine::RectTransform>>& dots() const { return dots_; }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  // Start: layout has run; makes the dots and places the pages.
  void Start() override;

private:
  float Width() const;
  void Place();
  void AnimateTo(float target);

  std::vector<engine::Ref<engine::RectTransform>> dots_;
  engine::Ref<engine::RectTransform> indicator_;
  float offset_ = 0;
  engine::Vector2 old_;
  double dragTime_ = 0;
};
