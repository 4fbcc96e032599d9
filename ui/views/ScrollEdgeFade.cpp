/*
 * Sets a graphic's alpha from how much scroll content lies beyond one edge of the view. Start
 * finds the graphic and the scroll view and subscribes to scrolling; each scroll event then runs
 * Refresh, which applies opacity().
 */
#include "ui/views/ScrollEdgeFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScrollEdgeFade::Start() {
  graphic_ = gameObject()->GetComponent<engine::Graphic>();
  scrollRect_ = gameObject()->GetComponentInParent<engine::ScrollRect>();
  // The callback holds a Ref, checked on each call, instead of a bare this.
  engine::Ref<ScrollEdgeFade> self = ref<ScrollEdgeFade>();
  if (auto* s = scrollRect_.Get())
    connection_ = SignalConnection<engine::Vector2>(s, s->onValueChanged, [self](engine::Vector2) {
      if (auto* me = self.Get()) me->Refresh();
    });
  Refresh();
}

float ScrollEdgeFade::opacity() const {
  auto* s = scrollRect_.Get();
  engine::RectTransform* view = !s ? nullptr : s->viewport.Get() ? s->viewport.Get() : s->gameObject()->rectTransform<engine::RectTransform>();
  auto* content = s ? s->content.Get() : nullptr;
  if (!view || !content || !(fade > 0)) return 0;
  const float above = content->anchoredPosition().y;
  // Content 1000 high in a view of 400, scrolled by 590, leaves 10 below; with fade 40 the bottom
  // edge gets opacity 0.25.
  const float below = content->rect().height - view->rect().height - above;
  return engine::Clamp01((edge == Edge::Top ? above : below) / fade);
}

void ScrollEdgeFade::Refresh() {
  auto* g = graphic_.Get();
  if (!g) return;
  engine::Color c = g->color();
  const float a = opacity();
  if (c.a == a) return;
  c.a = a;
  g->SetColor(c);
}
