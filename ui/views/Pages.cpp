#include "ui/views/Pages.h"

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/UiMotion.h"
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
  if (auto local = UiGeometry::LocalPoint(*own, e)) old_ = *local;
  engine::Tweens::Cancel(engine::TweenKey(indicator_.Get() ? static_cast<const engine::Object*>(indicator_.Get()) : this));
}

void Pages::OnDrag(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  auto local = UiGeometry::LocalPoint(*own, e);
  if (!local) return;
  offset_ -= local->x - old_.x;
  old_ = *local;
  Place();
  dragTime_ = engine::Time::FrameTime();
}

void Pages::OnEndDrag(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  float w = Width();
  if (!own || !(w > 0)) return;
  float speed = 0;
  double dt = engine::Time::FrameTime() - dragTime_;
  auto now = UiGeometry::LocalPoint(*own, e);
  auto before = UiGeometry::LocalPoint(*own, e.position - e.delta, e);
  // A release in the frame of the last drag step has no time to measure a speed over.
  if (now && before && dt > 0) speed = static_cast<float>((now->x - before->x) / dt);
  int n = static_cast<int>(pages.size());
  float target = PagesMath::ReleaseTarget(offset_, w, n, speed, SwipeThreshold);
  AnimateTo(target);
  onPageChanged.Raise(engine::RoundToInt<int>(target / w));
}
