/*
 * Shows a long row of pictures with just two page objects that slide side by side, driven by the
 * one real number position_. The buttons call PrevPage, NextPage or Skip, which pick a target for
 * SwipeTo; its tween feeds SetPage, and each SetPage runs Layout. Layout places the pages,
 * overlays and controls, then lets RefreshPictures load or drop pictures and PlaceDots draw the
 * current range's dots. Start must have built the pages, slots and dots before any of this runs.
 */
#include "tutorials/help/DynamicStory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"

namespace help {
namespace {

// Positions closer than this count as equal (overlays of a range's first and last page).
constexpr float kPageTolerance = 1e-4f;

int Floor(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

StoryPictures AppPictures() {
  return {.load = [](const std::string& name) { return UiSprites::Get(name); }, .releaseUnused = {}};
}

float DynamicStory::width() const {
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  return rect ? rect->rect().width : 0;
}

// Every swipe uses this one key, which is how a new button press finds the swipe still running.
engine::TweenKey DynamicStory::AnimationKey() const { return engine::TweenKey(dots_.indicatorObject()); }

void DynamicStory::Start() {
  pages_ = {MakeStoryPage(gameObject(), nullptr), MakeStoryPage(gameObject(), nullptr)};
  engine::GameObject* container = def_.indicatorContainer.Get();
  if (!container) container = engine::GameObject::CreateWith<engine::RectTransform>("Indicator", gameObject());
  dots_ = StoryDots(container, def_.dot, resourceCount());
  // One slot per page has to exist before Layout below, because RefreshPictures indexes them by
  // page number.
  sprites_.assign(def_.resources.size(), nullptr);
  // Later siblings draw on top, so the order of these calls stacks the dots over the pages, then
  // the overlays, the buttons and the controls.
  container->transform().SetAsLastSibling();
  for (const StoryRange& r : def_.ranges)
    for (auto* overlay : {r.firstElement.Get(), r.lastElement.Get()})
      if (overlay) overlay->transform().SetAsLastSibling();
  for (auto* button : {def_.prev.Get(), def_.next.Get(), def_.skip.Get()})
    if (button) button->gameObject()->transform().SetAsLastSibling();
  if (auto* c = def_.controls.Get()) c->transform().SetAsLastSibling();
  if (auto* b = def_.prev.Get()) kit::Bind(b->onClick, this, &DynamicStory::PrevPage);
  if (auto* b = def_.next.Get()) kit::Bind(b->onClick, this, &DynamicStory::NextPage);
  if (auto* b = def_.skip.Get()) kit::Bind(b->onClick, this, &DynamicStory::Skip);
  Layout();
  if (def_.resources.empty()) onFinished.Invoke();  // nothing to show: over at once
}

void DynamicStory::Layout() {
  const int b = Floor(position_);
  const int n = resourceCount();
  const float last = static_cast<float>(n - 1);
  if (auto* p = def_.prev.Get()) p->gameObject()->SetActive(position_ >= 1 && position_ <= last);
  for (auto* shown : {def_.next.Get() ? def_.next.Get()->gameObject() : nullptr,
                      def_.skip.Get() ? def_.skip.Get()->gameObject() : nullptr, def_.controls.Get()})
    if (shown) shown->SetActive(position_ <= last);
  const float w = width();
  // The fraction splits the width between the two pages: at position 1.25 and width 400, page 1
  // stands at -100 and page 2 at 300.
  const float f = position_ - static_cast<float>(b);
  pages_[0].transform->gameObject()->SetActive(b < n);
  pages_[1].transform->gameObject()->SetActive(b + 1 < n);
  pages_[0].transform->SetAnchoredPosition({-w * f, 0});
  pages_[1].transform->SetAnchoredPosition({w * (1 - f), 0});
  // Zero up to the last page; beyond it the dots leave together with the picture. With 5 pages and
  // width 400, position 4.5 shifts them by -200.
  dots_.Shift(-std::max(0.0f, w * (position_ - last)));
  for (const StoryRange& r : def_.ranges) {
    if (auto* o = r.firstElement.Get()) o->SetActive(std::fabs(position_ - static_cast<float>(r.first)) < kPageTolerance);
    if (auto* o = r.lastElement.Get()) o->SetActive(std::fabs(position_ - static_cast<float>(r.last)) < kPageTolerance);
  }
  if (n > 0) {
    RefreshPictures(b);
    PlaceDots(b);
  }
  // Updated last, since RefreshPictures compares the new position with the old one.
  oldPosition_ = position_;
}

void DynamicStory::RefreshPictures(int b) {
  const int n = resourceCount();
  // A position before page 0 (SetPage(-1)) shows page 0, never reads before the first slot.
  const int d = std::clamp(b, 0, n - 1);
  const int e = std::clamp(b + 1, 0, n - 1);
  // Pictures change only when the left page does, not on every tween step. oldPosition_ starts at
  // -1, which matches no page, so the first layout always loads.
  if (d == std::min(Floor(oldPosition_), n - 1)) return;
  for (int i = 0; i < n; ++i) {
    auto& slot = sprites_[static_cast<std::size_t>(i)];
    if (i == d || i == e) {
      if (!slot && def_.pictures.load) slot = def_.pictures.load(def_.resources[static_cast<std::size_t>(i)]);
    } else {
      slot.reset();
    }
  }
  pages_[0].Show(sprites_[static_cast<std::size_t>(d)]);
  pages_[1].Show(sprites_[static_cast<std::size_t>(e)]);
  // Comes after the slots are reset and the pages have their new pictures, so the old ones can be
  // let go.
  if (def_.pictures.releaseUnused) def_.pictures.releaseUnused();
}

// When ranges overlap, the last one holding the rounded page wins; with none, the whole row
// counts. For range 3..5, k is 2, and three dots stand at -1, 0 and 1 times kDotDistance.
void DynamicStory::PlaceDots(int b) {
  const int n = resourceCount();
  const int r = static_cast<int>(engine::RoundHalfEven(position_));
  int first = 0, last = n - 1;
  for (const StoryRange& range : def_.ranges)
    if (range.first <= r && r <= range.last) first = range.first, last = range.last;
  const int k = std::clamp(last - first, 0, n - 1);
  for (int i = 0; i < n; ++i) dots_.Place(i, i <= k, (static_cast<float>(i) - static_cast<float>(k) / 2) * kDotDistance);
  const float f = position_ - std::floor(position_);
  // Clamping keeps the indicator inside its range: in 3..5 at position 5.3, both ends are dot 2,
  // so it waits there until rounding moves on to the next page.
  dots_.PlaceIndicator(std::clamp(b - first, 0, k), std::clamp(b - first + 1, 0, k), f);
}

void DynamicStory::PrevPage() {
  engine::Tweens::Complete(AnimationKey());
  SwipeTo(static_cast<float>(Floor(position_) - 1));
}

void DynamicStory::NextPage() {
  // Ending the running swipe first lets quick taps add up: a tap at 0.4 on the way to 1 goes on to
  // 2, where the floor alone would give 1 again.
  engine::Tweens::Complete(AnimationKey());
  SwipeTo(static_cast<float>(Floor(position_) + 1));
}

// Leaving range 0..2 from page 1 aims at page 3. Without a range the target is the page count,
// which lies past the end and so raises onFinished.
void DynamicStory::Skip() {
  engine::Tweens::Complete(AnimationKey());
  const int r = static_cast<int>(engine::RoundHalfEven(position_));
  int target = resourceCount();
  for (const StoryRange& range : def_.ranges)
    if (range.first <= r && r <= range.last) target = range.last + 1;
  SwipeTo(static_cast<float>(target));
}

void DynamicStory::SetPage(float page) {
  position_ = page;
  Layout();
}

void DynamicStory::SwipeTo(float target) {
  // Only the lower end is limited; a target past the last page must get through, as that is how
  // the show finishes.
  target = std::max(target, 0.0f);
  AnimatePage(AnimationKey(), gameObject(), position_, target,
              [self = ref<DynamicStory>()](float v) {
                if (DynamicStory* s = self.Get()) s->SetPage(v);
              },
              [self = ref<DynamicStory>(), target] {
                DynamicStory* s = self.Get();
                if (!s) return;
                s->SetPage(target);
                // Raised as the last step, because a listener may close the slideshow.
                if (target > static_cast<float>(s->resourceCount() - 1)) s->onFinished.Invoke();
              });
}

}  // namespace help
