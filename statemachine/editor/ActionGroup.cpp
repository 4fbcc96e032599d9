/*
 * Opens and closes a dock group by animating a single openness value from 0 to 1, from which size,
 * icon fade, content alpha and layout size all follow. Each change of direction reads the present
 * openness back from the group's current size, so a reversal goes on from where it stands. Opening
 * one group first closes the others in its dock.
 */
#include "statemachine/editor/ActionGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "engine/ui/LayoutElement.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"

void ActionGroup::Start() {
  if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) collapsed_ = r->rect().size();
}

float ActionGroup::Progress(engine::Vector2 now, engine::Vector2 collapsed, engine::Vector2 full) {
  // Read along the axis the group grows most in: a group as wide open as shut (a titled list in a
  // drawer's column) grows in height only, and a reversal mid-way still goes on from where it is.
  const bool wide = std::fabs(full.x - collapsed.x) >= std::fabs(full.y - collapsed.y);
  // A group of 80 x 80 that opens to 80 x 280 is read by height: at 80 x 130 it is 50 / 200 = 0.25
  // open.
  const float span = wide ? full.x - collapsed.x : full.y - collapsed.y;
  // A group whose container is its own size is either open or shut, never in between.
  if (std::fabs(span) < 1e-4f) return 0;
  return std::clamp(((wide ? now.x - collapsed.x : now.y - collapsed.y)) / span, 0.0f, 1.0f);
}

void ActionGroup::Apply(float p) {
  const float t = std::clamp(p, 0.0f, 1.0f);
  if (auto* g = kit::Ref(icon, "ActionGroup.icon")) g->SetColor({g->color().r, g->color().g, g->color().b, 1 - t});
  auto* c = kit::Ref(container, "ActionGroup.container");
  auto* r = gameObject()->rectTransform<engine::RectTransform>();
  if (!c || !r) return;
  // Read anew on each step, so a container that changes size during the animation is followed.
  const engine::Vector2 full = c->rect().size();
  const engine::Vector2 size = collapsed_ + (full - collapsed_) * t;
  r->SetSizeDelta(size);
  if (auto* group = c->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(t);
  // The preferred size moves along with the real one, so a layout that reads it makes room as the
  // group grows.
  if (auto* layout = GetComponent<engine::LayoutElement>()) {
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
  }
}

void ActionGroup::Expand(bool expand) {
  // CloseGroups calls this on groups that are already shut; they leave here without starting an
  // animation.
  if (!expand && !expand_) return;
  if (expand) CloseGroups(this, this);
  expand_ = expand;
  auto* r = gameObject()->rectTransform<engine::RectTransform>();
  auto* c = kit::Ref(container, "ActionGroup.container");
  if (!r || !c) return;
  // No collapsed size is known yet, so the present size is taken for it before Progress needs it.
  if (std::fabs(collapsed_.x + collapsed_.y) < 1e-4f) collapsed_ = r->rect().size();
  const float p0 = Progress(r->rect().size(), collapsed_, c->rect().size());
  if (expand) {
    // The alpha is set before the container is activated, so the items do not show at a stale
    // alpha.
    if (auto* group = c->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(p0);
    c->gameObject()->SetActive(true);
  }
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  // The tween runs 0 to 1 and is mapped onto the rest of the way: closing from p0 = 0.25, t = 0.5
  // applies 0.125.
  def.onUpdate = [self = ref<ActionGroup>(), p0, end = expand ? 1.0f : 0.0f](float t) {
    if (ActionGroup* g = self.Get()) g->Apply(p0 + (end - p0) * t);
  };
  def.onComplete = [self = ref<ActionGroup>()] {
    ActionGroup* g = self.Get();
    // The container is switched off only if the group is still meant to be shut when the animation
    // ends.
    if (g && !g->expand_)
      if (auto* c = g->container.Get()) c->gameObject()->SetActive(false);
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void ActionGroup::CloseGroups(const engine::Component* onScreen, const ActionGroup* except) {
  const CodeSession* session = CodeSession::Of(onScreen);
  const Dock* dock = session ? session->dock() : nullptr;
  if (!dock) return;
  // Expand(false) does not call back into CloseGroups, so this loop cannot recurse.
  for (ActionGroup* g : dock->gameObject()->GetComponentsInChildren<ActionGroup>(true))
    if (g != except) g->Expand(false);
}

void ActionGroup::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
