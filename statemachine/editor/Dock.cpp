/*
 * Keeps the chosen category, the sliding panel, the groups' container and the marker in step.
 * HightlightCategory is the centre: it records the choice, tweens the marker and the button
 * colours, then calls ShowDock for the panel and ShowGroup for the items. Start must come first,
 * as it stores the hidden place and the button colours that the later tweens read.
 */
#include "statemachine/editor/Dock.h"

#include "engine/routine/Tween.h"
#include "statemachine/editor/CodeSession.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"

namespace {
engine::Color Blend(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void Dock::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "Dock.dock", view_.dock);
  kit::Need(out, "Dock.container", view_.container);
  kit::Need(out, "Dock.hightlight", view_.hightlight);
  kit::Need(out, "Dock.categories", view_.categories);
  kit::Need(out, "Dock.groups", view_.groups);
}

void Dock::Start() {
  kit::CheckRequired(*this);
  if (auto* d = kit::Ref(view_.dock, "Dock.dock")) dockHiddenPosition_ = d->anchoredPosition();
  colors_.clear();
  // An empty entry still adds a colour, so colors_ keeps the same indices as the categories.
  for (const auto& c : view_.categories) colors_.push_back(c.Get() ? c.Get()->color() : kWhite);
  for (const auto& g : view_.groups)
    if (auto* group = kit::Ref(g, "Dock.groups")) {
      group->SetAlpha(0);
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
}

void Dock::ShowDock(bool visible) {
  // Going from one category to another leaves the panel open; this return keeps the slide and the
  // fade from starting again.
  if (visible == dockVisible_) return;
  dockVisible_ = visible;
  for (const auto& g : view_.groups)
    if (auto* group = kit::Ref(g, "Dock.groups")) group->SetInteractable(visible);
  auto* d = kit::Ref(view_.dock, "Dock.dock");
  if (!d) return;
  const engine::Vector2 from = d->anchoredPosition();
  const engine::Vector2 to = visible ? engine::Vector2{0, 0} : dockHiddenPosition_;
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, d);
  // The groups fade together with the slide: at p = 0.25 their alpha is 0.25 on opening and 0.75
  // on closing.
  def.onUpdate = [self = ref<Dock>(), from, to, visible](float p) {
    Dock* dock = self.Get();
    if (!dock) return;
    if (auto* r = kit::Ref(dock->view_.dock, "Dock.dock")) r->SetAnchoredPosition(from + (to - from) * p);
    for (const auto& g : dock->view_.groups)
      if (auto* group = kit::Ref(g, "Dock.groups")) group->SetAlpha(visible ? p : 1 - p);
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void Dock::HightlightCategory(int category) {
  const int count = static_cast<int>(view_.categories.size());
  // An index outside the list means no category: with four buttons, 4 and -2 both become -1.
  if (category < -1 || category >= count) category = -1;
  auto* marker = kit::Ref(view_.hightlight, "Dock.hightlight");
  auto* markerRect = marker ? marker->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  const engine::Color start = marker ? marker->color() : kWhite;
  const int old = selectedCategory_;
  selectedCategory_ = category;
  // The buttons sit in rows of their own: the marker follows them in world units.
  auto buttonAt = [this](int i) -> engine::Vector3 {
    auto* g = view_.categories[i].Get();
    return g ? g->transform().position() : engine::Vector3{};
  };
  // With no earlier choice the marker jumps to the button first; otherwise it would slide in from
  // wherever it last stood.
  if (markerRect && old == -1 && category != -1) markerRect->transform().SetPosition(buttonAt(category));
  const engine::Vector3 from = markerRect ? markerRect->transform().position() : engine::Vector3{};
  const engine::Vector3 to = category != -1 ? buttonAt(category) : from;
  if (marker) marker->gameObject()->SetActive(category != -1);
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, marker);
  def.onUpdate = [self = ref<Dock>(), from, to, start, old, category](float p) {
    Dock* dock = self.Get();
    if (!dock) return;
    if (auto* m = kit::Ref(dock->view_.hightlight, "Dock.hightlight")) {
      m->transform().SetPosition(from + (to - from) * p);
      m->SetColor(Blend(start, category != -1 ? dock->colors_[category] : kWhite, p));
    }
    auto icon = [dock](int i) { return i < static_cast<int>(dock->view_.icons.size()) ? dock->view_.icons[i].Get() : nullptr; };
    if (old != -1) {
      // Button and picture blend in opposite directions: the button left behind goes from white to
      // its own colour while its picture goes back to white.
      if (auto* b = kit::Ref(dock->view_.categories[old], "Dock.categories")) b->SetColor(Blend(kWhite, dock->colors_[old], p));
      if (auto* i = icon(old)) i->SetColor(Blend(dock->colors_[old], kWhite, p));
    }
    if (category != -1) {
      if (auto* b = kit::Ref(dock->view_.categories[category], "Dock.categories")) b->SetColor(Blend(dock->colors_[category], kWhite, p));
      if (auto* i = icon(category)) i->SetColor(Blend(kWhite, dock->colors_[category], p));
    }
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
  ShowDock(category != -1);
  ShowGroup(category, old);
  // Closing the dock leaves the tools as they are.
  if (category != -1)
    if (CodeSession* session = CodeSession::Of(this)) session->Choose(CodeSession::Tool::None);
}

void Dock::ToggleCategory(int category) { HightlightCategory(category == selectedCategory_ ? -1 : category); }

void Dock::ShowGroup(int group, int old) {
  const int count = static_cast<int>(view_.groups.size());
  // The old group stops taking raycasts before the new one starts; with group -1 the method ends
  // after this step.
  if (old >= 0 && old < count)
    if (auto* g = kit::Ref(view_.groups[old], "Dock.groups")) g->SetBlocksRaycasts(false);
  if (group < 0 || group >= count) return;
  auto* g = kit::Ref(view_.groups[group], "Dock.groups");
  if (!g) return;
  g->SetBlocksRaycasts(true);
  auto* c = kit::Ref(view_.container, "Dock.container");
  if (!c) return;
  // Shifting the container by the opposite of the group's place brings that group to the front: a
  // group at x = 300 needs the container at x = -300.
  const engine::Vector3 target = g->transform().localPosition() * -1.0f;
  if (old == -1) {
    // The panel was closed, so the container is placed at once; a move still running would pull it
    // away again and is cancelled first.
    engine::Tweens::Cancel(engine::TweenKey(c->gameObject(), engine::TweenProperty::LocalPosition));
    c->transform().SetLocalPosition(target);
    return;
  }
  engine::Tweens::MoveLocal(c->gameObject(), target, UiMotion::Def(0.2, engine::Ease::QuadInOut, nullptr));
}

void Dock::OnDestroy() {
  if (auto* d = view_.dock.Get()) engine::Tweens::Cancel(engine::TweenKey(d));
}
