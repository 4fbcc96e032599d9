/*
 * Runs a swipeable picture row from one number, offset_. Start builds pages and dots; buttons and
 * finished drags choose a target, SwipeTo animates offset_ towards it, and Layout derives page
 * positions, indicator and the previous button from it. A slide that ends beyond the last page
 * calls Close, which signals the listeners and destroys the object.
 */
#include "tutorials/help/Story.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/kit/Bind.h"

namespace help {

// With width 1000, offset 1300 settles at 1000, but at velocity -600 it goes on to 2000; offset
// 1700 at +600 falls back to 1000. Without overslide five pages end at 4000. A width of zero or
// less gives 0 and avoids the division.
float SnapTarget(float offset, float width, float velocity, int pages, bool overslide) {
  if (width <= 0) return 0;
  float target = width * engine::RoundHalfEven(offset / width);
  if (velocity < -kSwipeThreshold && target < offset) target += width;
  if (velocity > kSwipeThreshold && target > offset) target -= width;
  target = std::max(target, 0.0f);
  if (!overslide) target = std::min(target, width * static_cast<float>(std::max(pages - 1, 0)));
  return target;
}

float Story::width() const {
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  return rect ? rect->rect().width : 0;
}

// The story's slides share this key, so Complete and Cancel reach the one in progress.
engine::TweenKey Story::AnimationKey() const { return engine::TweenKey(dots_.indicatorObject()); }

void Story::Start() {
  for (const auto& sprite : def_.sprites) pages_.push_back(MakeStoryPage(gameObject(), sprite));
  engine::GameObject* container = def_.indicatorContainer.Get();
  if (!container) container = engine::GameObject::CreateWith<engine::RectTransform>("Indicator", gameObject());
  dots_ = StoryDots(container, def_.dot, pageCount());
  if (engine::GameObject* last = def_.lastSlide.Get(); last && !pages_.empty())
    last->transform().SetParent(&pages_.back().transform->gameObject()->transform(), false);
  // The pages were added after the dots and buttons and would cover them; dots go to the front
  // first, then the buttons above them.
  container->transform().SetAsLastSibling();
  for (auto* button : {def_.prev.Get(), def_.next.Get(), def_.skip.Get()})
    if (button) button->gameObject()->transform().SetAsLastSibling();
  if (auto* b = def_.prev.Get()) kit::Bind(b->onClick, this, &Story::PrevPage);
  if (auto* b = def_.next.Get()) kit::Bind(b->onClick, this, &Story::NextPage);
  if (auto* b = def_.skip.Get()) kit::Bind(b->onClick, this, &Story::Skip);
  Layout();
  // Nothing to show: the slideshow is over before it began.
  if (pages_.empty()) Close();
}

void Story::Layout() {
  const float w = width();
  if (auto* b = def_.prev.Get()) b->gameObject()->SetActive(offset_ > 0);
  const int n = pageCount();
  // Scroll counted in pages: offset 1300 at width 1000 gives 1.3, so page 1 lies at -300, page 2
  // at 700, and the indicator stands 0.3 of the way from dot 1 to dot 2.
  float p = w > 0 ? std::max(offset_ / w, 0.0f) : 0;
  if (!def_.overslide) p = std::min(p, static_cast<float>(std::max(n - 1, 0)));
  for (int i = 0; i < n; ++i) pages_[static_cast<std::size_t>(i)].transform->SetAnchoredPosition({w * (static_cast<float>(i) - p), 0});
  if (n > 0) {
    const int a = std::clamp(static_cast<int>(std::floor(p)), 0, n - 1);
    const int b = std::clamp(static_cast<int>(std::ceil(p)), 0, n - 1);
    dots_.PlaceIndicator(a, b, p - std::floor(p));
  }
  // Past the last page the dots leave with the picture: five pages at offset 4300 shift them by
  // -300.
  if (def_.overslide) dots_.Shift(-std::max(0.0f, offset_ - w * static_cast<float>(n - 1)));
}

void Story::PrevPage() {
  // Ends a running slide first, so that quick taps step from whole pages; that slide may itself
  // have closed the story, hence the check.
  engine::Tweens::Complete(AnimationKey());
  if (closing_) return;
  SwipeTo(offset_ - width());
}

void Story::NextPage() {
  engine::Tweens::Complete(AnimationKey());
  if (closing_) return;
  SwipeTo(offset_ + width());
}

void Story::Skip() {
  engine::Tweens::Complete(AnimationKey());
  if (closing_) return;
  // One page beyond the last, which makes the slide's end close the story.
  SwipeTo(width() * static_cast<float>(pageCount()));
}

void Story::SwipeTo(float target) {
  target = std::max(target, 0.0f);
  AnimatePage(AnimationKey(), gameObject(), offset_, target,
              [self = ref<Story>()](float v) {
                if (Story* s = self.Get()) {
                  s->offset_ = v;
                  s->Layout();
                }
              },
              [self = ref<Story>(), target] {
                Story* s = self.Get();
                if (!s) return;
                s->offset_ = target;
                s->Layout();
                if (target > s->width() * static_cast<float>(s->pageCount() - 1)) s->Close();
              });
}

void Story::Close() {
  if (closing_) return;
  // Set before the signal, so a listener that leads back here can't raise it twice.
  closing_ = true;
  onDestroy.Invoke();
  engine::Destroy(gameObject());
}

std::optional<engine::Vector2> Story::Local(const engine::PointerEventData& e) const {
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera());
}

void Story::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void Story::OnBeginDrag(engine::PointerEventData& e) {
  if (!def_.swipe) return;
  // From the press point: with the threshold off the drag begins on the first movement, whose
  // step would otherwise be lost and leave the page behind the finger.
  engine::PointerEventData pressed = e;
  pressed.position = e.pressPosition;
  if (auto p = Local(pressed)) old_ = *p;
  dragTime_ = engine::Time::FrameTime();
  lastDx_ = 0;
  lastFiniteVelocity_ = 0;
  // Cancelled rather than completed, so the drag takes over the picture where the slide had
  // brought it.
  engine::Tweens::Cancel(AnimationKey());
}

void Story::OnDrag(engine::PointerEventData& e) {
  if (!def_.swipe || closing_) return;
  auto p = Local(e);
  if (!p) return;
  const double now = engine::Time::FrameTime();
  lastDx_ = p->x - old_.x;
  if (now > dragTime_) lastFiniteVelocity_ = static_cast<float>(lastDx_ / (now - dragTime_));
  // A finger moving right lowers the offset, towards earlier pages.
  offset_ -= lastDx_;
  old_ = *p;
  Layout();
  dragTime_ = now;
}

void Story::OnEndDrag(engine::PointerEventData&) {
  if (!def_.swipe || closing_) return;
  const double elapsed = engine::Time::FrameTime() - dragTime_;
  // Time since the last step counts: 20 units released after 0.02 s give 1000, a flick, but after
  // 0.2 s only 100.
  const float v = elapsed > 0 ? static_cast<float>(lastDx_ / elapsed) : lastFiniteVelocity_;
  SwipeTo(SnapTarget(offset_, width(), v, pageCount(), def_.overslide));
}

}  // namespace help
