#pragma once
// StoryDots: the row of page dots under a slideshow with the stretching indicator over it, shared
// by Story and DynamicStory. Dots are children "Dot" of the container, anchored at its bottom
// centre, white at half alpha; the indicator is one more, opaque, drawn over them.
#include <functional>
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace help {

// Local units between dot centres.
inline constexpr float kDotDistance = 64;

// Seconds of a page animation (quadratic in and out).
inline constexpr double kPageSeconds = 0.5;

// Animates a slideshow's scroll value from `from` to `to` under `key`: `set` at every step, `done`
// after the last; both are skipped once `owner` is gone.
engine::TweenHandle AnimatePage(engine::TweenKey key, engine::GameObject* owner, float from, float to,
                                std::function<void(float)> set, std::function<void()> done);

// x of dot i of a row of `count` dots (centred on 0).
float DotX(float i, float count);

// The indicator's ends while it moves from dot a (at xa) to dot b (at xb), f the fraction of the
// page change (0..1): it stretches to b during the first half and shrinks onto b in the second.
struct IndicatorSpan {
  float left = 0, right = 0;
};
IndicatorSpan IndicatorBetween(float xa, float xb, float f);

class StoryDots {
public:
  StoryDots() = default;
  // Makes `count` dots and the indicator under `container`, with the `dot` picture (sliced).
  StoryDots(engine::GameObject* container, engine::SpritePtr dot, int count);

  int count() const { return static_cast<int>(dots_.size()); }
  engine::GameObject* indicatorObject() const { return indicator_.Get() ? indicator_.Get()->gameObject() : nullptr; }
  engine::RectTransform* dot(int i) const { return dots_[static_cast<std::size_t>(i)].Get(); }
  engine::RectTransform* indicator() const { return indicator_.Get(); }

  // Dot i shown or hidden, at x.
  void Place(int i, bool shown, float x);
  // The indicator between dots a and b (indices into the row) at fraction f of the change.
  void PlaceIndicator(int a, int b, float f);
  // The row's horizontal shift (the dots slide out with the last page).
  void Shift(float x);

private:
  std::vector<engine::Ref<engine::RectTransform>> dots_;
  engine::Ref<engine::RectTransform> indicator_;
  engine::Ref<engine::RectTransform> container_;
  engine::Vector2 containerHome_{};
  engine::Vector2 dotSize_{};
};

}  // namespace help
