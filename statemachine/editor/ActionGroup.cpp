#include "statemachine/editor/ActionGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "engine/ui/LayoutElement.h"
#include "ui/UiMotion.h"

void ActionGroup::Start() {
  if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) collapsed_ = r->rect().size();
}

float ActionGroup::Progress(engine::Vector2 now, engine::Vector2 collapsed, engine::Vector2 full) {
  const float span = full.x - collapsed.x;
  // A group whose container is no wider than itself is either open or shut, never in between.
  if (std::fabs(span) < 1e-4f) return 0;
  return std::clamp((now.x - collapsed.x) / span, 0.0f, 1.0f);
}

void ActionGroup::Apply(float p) {
  const float t = std::clamp(p, 0.0f, 1.0f);
  if (auto* g = icon.Get()) g->SetColor({g->color().r, g->color().g, g->color().b, 1 - t});
  auto* c = container.Get();
  auto* r = gameObject()->rectTransform<engine::RectTransform>();
  if (!c || !r) return;
  const engine::Vector2 full = c->rect().size();
  const engine::Vector2 size = collapsed_ + (full - collapsed_) * t;
  r->SetSizeDelta(size);
  if (auto* group = c->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(t);
  if (auto* layout = GetComponent<engine::LayoutElement>()) {
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
  }
}

void ActionGroup::Expand(bool expand) {
  if (!expand && !expand_) return;
  if (expand) CloseGroups(this, this);
  expand_ = expand;
  auto* r = gameObject()->rectTransform<engine::RectTransform>();
  auto* c = container.Get();
  if (!r || !c) return;
  if (std::fabs(collapsed_.x + collapsed_.y) < 1e-4f) collapsed_ = r->rect().size();
  const float p0 = Progress(r->rect().size(), collapsed_, c->rect().size());
  if (expand) {
    if (auto* group = c->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(p0);
    c->gameObject()->SetActive(true);
  }
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  def.onUpdate = [self = ref<ActionGroup>(), p0, end = expand ? 1.0f : 0.0f](float t) {
    if (ActionGroup* g = self.Get()) g->Apply(p0 + (end - p0) * t);
  };
  def.onComplete = [self = ref<ActionGroup>()] {
    ActionGroup* g = self.Get();
    if (g && !g->expand_)
      if (auto* c = g->container.Get()) c->gameObject()->SetActive(false);
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void ActionGroup::CloseGroups(const engine::Component* onScreen, const ActionGroup* except) {
  const CodeSession* session = CodeSession::Of(onScreen);
  const Dock* dock = session ? session->dock() : nullptr;
  if (!dock) return;
  for (ActionGroup* g : dock->gameObject()->GetComponentsInChildren<ActionGroup>(true))
    if (g != except) g->Expand(false);
}

void ActionGroup::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
