#pragma once
// Pages : engine::Component. A horizontal pager swiped with the finger or set by code, with page
// dots and an indicator that stretches towards the next dot while a page changes. A tap on the
// dots' strip (or on the larger tap area a screen gives it) goes to the page of the dot nearest to it.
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
  // A flick's least speed, millimetres per second on the screen: a child's quick flick pages on a
  // phone as on a tablet, whatever units a canvas unit makes there.
  static constexpr float FlickMmPerSecond = 24;
  // A finger that rested longer than this before it let go flicks nothing, seconds.
  static constexpr double RestSeconds = 0.05;
  // A flick's speed is the finger's over about its last this long: a finger slows as it lifts, so
  // its last step alone reads a fling as a slow drag, seconds.
  static constexpr double FlickSeconds = 0.1;

  std::vector<engine::Ref<engine::RectTransform>> pages;
  engine::SpritePtr dot;
  engine::Ref<engine::RectTransform> indicatorContainer;
  // Optional: the rectangle whose taps go to the nearest dot, when the dots' own strip is too small
  // for a finger; the indicator container when unset. Set before the pager starts.
  engine::Ref<engine::RectTransform> dotsTapArea;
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
  // Where the finger was along x (local units) and when, over the last FlickSeconds and the step
  // before them.
  struct Sample {
    double time;
    float x;
  };
  void Record(double time, float x);
  float FlickSpeed() const;
  // FlickMmPerSecond in the pager's local units (its canvas's: a pager is not scaled in it).
  float SwipeThreshold() const;

  engine::Vector2 old_;
  double dragTime_ = 0;
  std::vector<Sample> samples_;
};

// PageDots : engine::Component. On the pager's dots strip or its tap area: a tap goes to the page of
// the dot nearest to it along x.
class PageDots : public engine::Component, public engine::IPointerClickHandler {
public:
  explicit PageDots(engine::Ref<Pages> pages) : pages_(std::move(pages)) {}
  void OnPointerClick(engine::PointerEventData& e) override;

private:
  engine::Ref<Pages> pages_;
};
