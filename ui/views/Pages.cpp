#include "ui/views/Pages.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/UiMotion.h"
#include "ui/kit/Density.h"
#include "ui/UiGeometry.h"
#include "ui/views/PagesMath.h"

float Pages::Width() const {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  return own ? own->rect().width : 0;
}

void Pages::Start() {
  auto* container = indicatorContainer.Get();
  if (container) {
    int n = static_cast<int>(pages.size());
    engine::Vector2 dotSize = dot ? engine::Vector2{dot->rect.width, dot->rect.height} : engine::Vector2{16, 16};
    for (int i = 0; i <= n; ++i) {
      auto* o = engine::GameObject::CreateWith<engine::RectTransform>("Dot", container->gameObject());
      auto* r = o->rectTransform<engine::RectTransform>();
      auto* image = o->AddComponent<engine::Image>();
      image->SetSprite(dot);
      image->SetType(engine::ImageType::Sliced);
      image->SetColor(i < n ? engine::Color(1, 1, 1, 0.5f) : engine::Color::White());
      r->SetAnchors({0.5f, 0}, {0.5f, 0});
      r->SetSizeDelta(dotSize);
      r->SetLocalPosition({PagesMath::DotX(i, n, dotSize.x), 0, 0});
      if (i < n)
        dots_.emplace_back(r);
      else
        indicator_ = r;
    }
    container->gameObject()->SetAsLastSibling();
    engine::RectTransform* taps = dotsTapArea ? dotsTapArea.Get() : container;
    if (!taps->GetComponent<PageDots>()) taps->gameObject()->AddComponent<PageDots>(ref<Pages>());
  }
  Place();
}

void Pages::Place() {
  float w = Width();
  int n = static_cast<int>(pages.size());
  float p = PagesMath::PagePosition(offset_, w, n);
  for (int i = 0; i < n; ++i)
    if (auto* page = pages[static_cast<size_t>(i)].Get()) page->SetLocalPosition({w * (static_cast<float>(i) - p), 0, 0});
  auto* ind = indicator_.Get();
  if (!ind || dots_.empty()) return;
  std::vector<float> xs;
  for (const auto& d : dots_) xs.push_back(d ? d->localPosition().x : 0);
  auto span = PagesMath::IndicatorSpan(p, xs);
  engine::Vector2 first = dots_[0] ? dots_[0]->sizeDelta() : engine::Vector2{};
  ind->SetSizeDelta({span.right - span.left + first.x, first.y});
  engine::Vector3 at = ind->localPosition();
  ind->SetLocalPosition({(span.left + span.right) / 2, at.y, at.z});
}

void Pages::AnimateTo(float target) {
  engine::Ref<Pages> self = ref<Pages>();
  engine::TweenDef def = UiMotion::Def(0.5, engine::Ease::QuadInOut, indicator_.Get() ? static_cast<const engine::Object*>(indicator_.Get()) : this);
  def.onUpdate = [self](float v) {
    if (auto* s = self.Get()) {
      s->offset_ = v;
      s->Place();
    }
  };
  engine::Tweens::Value(def, offset_, target);
}

void Pages::SelectPage(int index, bool animated) {
  float target = static_cast<float>(index) * Width();
  if (animated) {
    AnimateTo(target);
  } else {
    offset_ = target;
    Place();
  }
  onPageChanged.Raise(index);
}

void Pages::OnBeginDrag(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  // From where the finger pressed, not where the drag was recognised: the pages stay under the
  // finger, and the distance before the drag threshold counts towards turning the page.
  if (auto local = UiGeometry::LocalPoint(*own, e.pressPosition, e)) old_ = *local;
  dragTime_ = engine::Time::FrameTime();
  samples_.clear();
  Record(dragTime_, old_.x);
  engine::Tweens::Cancel(engine::TweenKey(indicator_.Get() ? static_cast<const engine::Object*>(indicator_.Get()) : this));
}

void Pages::OnDrag(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  auto local = UiGeometry::LocalPoint(*own, e);
  if (!local) return;
  const float dx = local->x - old_.x;
  offset_ -= dx;
  old_ = *local;
  Place();
  dragTime_ = engine::Time::FrameTime();
  Record(dragTime_, old_.x);
}

void Pages::Record(double time, float x) {
  if (!samples_.empty() && samples_.back().time >= time) samples_.back() = {time, x};  // one a frame
  else samples_.push_back({time, x});
  // The oldest kept is the last one before the window, the start of its first step.
  while (samples_.size() > 2 && samples_[1].time <= time - FlickSeconds) samples_.erase(samples_.begin());
}

float Pages::FlickSpeed() const {
  if (samples_.size() < 2) return 0;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  return last.time > first.time ? static_cast<float>((last.x - first.x) / (last.time - first.time)) : 0.0f;
}

float Pages::SwipeThreshold() const { return kit::Mm(gameObject(), FlickMmPerSecond); }

void Pages::OnEndDrag(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  float w = Width();
  if (!own || !(w > 0)) return;
  float speed = 0;
  double dt = engine::Time::FrameTime() - dragTime_;
  auto now = UiGeometry::LocalPoint(*own, e);
  auto before = UiGeometry::LocalPoint(*own, e.position - e.delta, e);
  // A finger still moving when it lets go gives its speed over its last moments, the release's own
  // step with them (a mouse lets go where it last moved; a release in the frame of the last drag
  // step has no time of its own). One that rested first flicks nothing, unless the release itself
  // moves: then that step alone counts. A flick pages, a rest does not.
  const bool moved = now && before && now->x != before->x;
  if (dt <= RestSeconds) {
    if (moved) Record(engine::Time::FrameTime(), now->x);
    speed = FlickSpeed();
  } else if (moved) {
    speed = static_cast<float>((now->x - before->x) / dt);
  }
  int n = static_cast<int>(pages.size());
  float target = PagesMath::ReleaseTarget(offset_, w, n, speed, SwipeThreshold());
  AnimateTo(target);
  onPageChanged.Raise(engine::RoundToInt<int>(target / w));
}

void PageDots::OnPointerClick(engine::PointerEventData& e) {
  Pages* pages = pages_.Get();
  // Measured where the dots stand: the tap area may be another rectangle than their container.
  engine::RectTransform* dots = pages ? pages->indicatorContainer.Get() : nullptr;
  if (!dots || pages->dots().empty()) return;
  const auto local = UiGeometry::LocalPoint(*dots, e);
  if (!local) return;
  int nearest = 0;
  float best = 0;
  for (std::size_t i = 0; i < pages->dots().size(); ++i) {
    const engine::RectTransform* dot = pages->dots()[i].Get();
    if (!dot) continue;
    const float d = std::abs(dot->localPosition().x - local->x);
    if (i == 0 || d < best) {
      nearest = static_cast<int>(i);
      best = d;
    }
  }
  pages->SelectPage(nearest, true);
}
