/*
 * Turns the distance a list has scrolled into the alpha of a shadow graphic, recomputed on each
 * scroll event.
 */
#include "ui/views/ScrollShadow.h"

#include "engine/scene/GameObject.h"

void ScrollShadow::Start() {
  graphic_ = gameObject()->GetComponent<engine::Graphic>();
  scrollRect_ = gameObject()->GetComponentInParent<engine::ScrollRect>();
  engine::Ref<ScrollShadow> self = ref<ScrollShadow>();
  if (auto* s = scrollRect_.Get())
    connection_ = SignalConnection<engine::Vector2>(s, s->onValueChanged, [self](engine::Vector2) {
      if (auto* me = self.Get()) me->Refresh();
    });
}

void ScrollShadow::Refresh() {
  auto* g = graphic_.Get();
  auto* s = scrollRect_.Get();
  if (!g || !s || !s->content || !(fade != 0)) return;
  // Scrolled by 25 with fade 100 the alpha is 0.25; content pulled above its start gives 0. The
  // graphic's own tint is replaced by white.
  g->SetColor({1, 1, 1, engine::Clamp01(s->content->anchoredPosition().y / fade)});
}
