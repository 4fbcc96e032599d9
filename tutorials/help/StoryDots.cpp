/*
 * Builds a slideshow's page dots and indicator and moves them as the slideshow reports its
 * position. The constructor makes all the objects; afterwards Place sets single dots, and
 * PlaceIndicator takes its ends from where those dots stand now, so the dots must be placed before
 * the indicator. Shift moves the container that holds them both.
 */
#include "tutorials/help/StoryDots.h"

#include "engine/ui/Image.h"

namespace help {
namespace {

engine::RectTransform* MakeDot(engine::GameObject* container, const engine::SpritePtr& sprite, engine::Vector2 size, float alpha) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>("Dot", container);
  auto* rect = object->rectTransform<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0}, {0.5f, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta(size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetType(engine::ImageType::Sliced);
  image->SetColor({1, 1, 1, alpha});
  image->raycastTarget = false;
  return rect;
}

}  // namespace

engine::TweenHandle AnimatePage(engine::TweenKey key, engine::GameObject* owner, float from, float to,
                                std::function<void(float)> set, std::function<void()> done) {
  return engine::Tweens::Value({.duration = kPageSeconds, .ease = engine::Ease::QuadInOut, .key = key,
                                .onUpdate = std::move(set), .onComplete = std::move(done), .touches = {owner->ref()}},
                               from, to);
}

// A row of 4 dots stands at -96, -32, 32 and 96; a row of 3 at -64, 0 and 64.
float DotX(float i, float count) { return (i - (count - 1) / 2) * kDotDistance; }

// From xa 0 to xb 64, f 0.25 gives 0 to 32, f 0.5 gives 0 to 64, and f 0.75 gives 32 to 64.
IndicatorSpan IndicatorBetween(float xa, float xb, float f) {
  if (f < 0.5f) return {xa, xa + (xb - xa) * 2 * f};
  return {xa + (xb - xa) * (f - 0.5f) * 2, xb};
}

StoryDots::StoryDots(engine::GameObject* container, engine::SpritePtr dot, int count) {
  auto* rect = container->rectTransform<engine::RectTransform>();
  container_ = engine::Ref<engine::RectTransform>(rect);
  if (rect) containerHome_ = rect->anchoredPosition();
  if (dot) dotSize_ = {dot->rect.width, dot->rect.height};
  for (int i = 0; i < count; ++i) {
    auto* d = MakeDot(container, dot, dotSize_, 0.5f);
    d->SetAnchoredPosition({DotX(static_cast<float>(i), static_cast<float>(count)), 0});
    dots_.emplace_back(d);
  }
  indicator_ = engine::Ref<engine::RectTransform>(MakeDot(container, dot, dotSize_, 1));
}

void StoryDots::Place(int i, bool shown, float x) {
  engine::RectTransform* d = dot(i);
  if (!d) return;
  d->gameObject()->SetActive(shown);
  d->SetAnchoredPosition({x, 0});
}

void StoryDots::PlaceIndicator(int a, int b, float f) {
  engine::RectTransform* ind = indicator();
  // An empty row must stop here, since dot(a) indexes the vector unchecked.
  if (!ind || dots_.empty()) return;
  const float xa = dot(a)->anchoredPosition().x;
  const float xb = dot(b)->anchoredPosition().x;
  const IndicatorSpan span = IndicatorBetween(xa, xb, f);
  // The span joins dot centres, so one dot's width is added: 0 to 64 with dots 16 wide makes 80.
  ind->SetSizeDelta({span.right - span.left + dotSize_.x, dotSize_.y});
  ind->SetAnchoredPosition({(span.left + span.right) / 2, 0});
}

void StoryDots::Shift(float x) {
  // Measured from the home position, so repeated calls do not add up.
  if (auto* rect = container_.Get()) rect->SetAnchoredPosition({containerHome_.x + x, containerHome_.y});
}

}  // namespace help
