/*
 * Keeps a strip of LED-image thumbnails in step with one selection and lets each thumbnail remove
 * itself. AddScreen builds a thumbnail from the template and wires its tap, long press and delete
 * callback back to the selector. Entries in screens_ stay in the order they were added, while the
 * order on screen is set separately through sibling positions. A press on a cross runs the item's
 * Kill, which asks Remove first and starts shrinking the object only when the strip has let it go.
 */
#include "ui/matrix/FlowMatrixSelector.h"

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/UiMotion.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/kit/Bind.h"

namespace {
engine::TweenDef ScaleTween(std::function<void()> onComplete) {
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, nullptr);
  def.onComplete = std::move(onComplete);
  return def;
}
}  // namespace

void FlowMatrixSelectorItem::Show(bool show) {
  if (!canKill) return;
  auto* c = cross.Get();
  if (!c) return;
  // Showing activates the cross before the tween so that the growth is visible; hiding leaves it
  // active until the tween completes.
  if (show) c->gameObject()->SetActive(true);
  c->gameObject()->SetAsLastSibling();
  float s = show ? 1.0f : 0.0f;
  engine::Ref<engine::GameObject> crossObject = c->gameObject()->ref();
  auto def = ScaleTween([crossObject, show] {
    if (auto* o = crossObject.Get(); o && !show) o->SetActive(false);
  });
  def.key = engine::TweenKey(c->gameObject());
  // Starts from the present scale, so a cross reversed halfway, say at 0.4, carries on from 0.4
  // without a jump.
  float from = c->localScale().x;
  engine::Tweens::Scale(c->gameObject(), {s, s, s}, def, engine::Vector3{from, from, from});
}

void FlowMatrixSelectorItem::Kill() {
  if (killing_) return;
  // A refusal returns before killing_ is set, so a later press can ask again, for example once the
  // strip has a second thumbnail.
  if (onKill && !onKill()) return;
  killing_ = true;
  engine::Ref<engine::GameObject> self = gameObject()->ref();
  auto def = ScaleTween([self] { engine::Destroy(self.Get()); });
  def.key = engine::TweenKey(gameObject());
  engine::Tweens::Scale(gameObject(), {0, 0, 0}, def, engine::Vector3{1, 1, 1});
}

LedScreenCode* FlowMatrixSelector::Screen(int index) const {
  if (index < 0 || index >= screenCount()) return nullptr;
  return screens_[static_cast<size_t>(index)].screen.Get();
}

int FlowMatrixSelector::IndexOf(const LedScreenCode* screen) const {
  for (size_t i = 0; i < screens_.size(); ++i)
    if (screens_[i].screen.Get() == screen) return static_cast<int>(i);
  return -1;
}

void FlowMatrixSelector::SetFrameColor(int index, engine::Color c) {
  if (auto* s = Screen(index))
    if (auto* frame = s->gameObject()->GetComponent<engine::Graphic>()) frame->SetColor(c);
}

void FlowMatrixSelector::AddScreen(const BoolGrid* value, bool canKill) {
  auto* parent = container.Get();
  if (!parent || !screenTemplate) {
    engine::Log::Error("FlowMatrixSelector: no container or thumbnail template");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(screenTemplate, parent->gameObject());
  auto* screen = copy ? copy->GetComponent<LedScreenCode>() : nullptr;
  if (!screen) {
    engine::Log::Error("FlowMatrixSelector: the thumbnail template has no painter");
    if (copy) engine::Destroy(copy);
    return;
  }
  copy->SetAsFirstSibling();
  // Putting the copy first and then the "add" tile first leaves the order: add, new thumbnail,
  // older ones.
  if (auto* a = kit::Ref(add, "FlowMatrixSelector.add")) a->gameObject()->SetAsFirstSibling();
  if (auto* frame = copy->GetComponent<engine::Graphic>()) frame->SetColor(grey);
  if (value) screen->SetMatrix(*value);

  Thumbnail t;
  t.screen = screen->ref<LedScreenCode>();
  // The callbacks hold handles instead of an index, because removals shift indices; the tap looks
  // up the current index when it happens.
  engine::Ref<FlowMatrixSelector> self = ref<FlowMatrixSelector>();
  engine::Ref<LedScreenCode> which = t.screen;
  if (auto* button = copy->GetComponent<engine::Button>())
    t.click = SignalConnection<>(button, button->onClick, [self, which] {
      if (auto* s = self.Get()) {
        int i = s->IndexOf(which.Get());
        if (i >= 0) s->SelectScreen(i);  // a thumbnail being deleted has left the strip: no more taps
      }
    });
  if (auto* press = copy->GetComponent<LongPressEventTrigger>())
    t.longPress = press->onLongPress.Subscribe([self] {
      if (auto* s = self.Get()) s->ShowCross(true);
    });
  if (auto* item = copy->GetComponent<FlowMatrixSelectorItem>()) {
    item->canKill = canKill;
    item->onKill = [self, which] {
      auto* s = self.Get();
      return s && s->Remove(which);
    };
  }
  screens_.push_back(std::move(t));
  // Moves the pinned thumbnails back in front of the new one. With pinned = 2 and A, B present,
  // adding C gives add, C, A, B; the loop puts A at 1 and B at 2, so C ends at 3.
  for (int i = 0; i < pinned && i < screenCount(); ++i)
    if (LedScreenCode* p = Screen(i)) p->gameObject()->SetSiblingIndex(i + (add.Get() ? 1 : 0));
}

void FlowMatrixSelector::UserAddScreen() {
  AddScreen(nullptr, true);
  // Raised before the selection, so listeners can make room for the new entry before
  // onScreenSelected brings its index.
  onScreenAdded.Raise();
  SelectScreen(screenCount() - 1);
  ShowCross(false);
}

void FlowMatrixSelector::SelectScreen(int index) {
  if (index < 0 || index >= screenCount()) {
    engine::Log::Warning("FlowMatrixSelector: no thumbnail " + std::to_string(index) + " to select");
    return;
  }
  // Greying comes before colouring, so selecting the current index again leaves it coloured; the
  // event is raised then too.
  SetFrameColor(selected_, grey);
  selected_ = index;
  SetFrameColor(selected_, color());
  onScreenSelected.Raise(index);
  ShowCross(false);
}

void FlowMatrixSelector::SetScreen(int index, const BoolGrid& value) {
  if (auto* s = Screen(index)) s->SetMatrix(value);
}

void FlowMatrixSelector::ShowCross(bool show) {
  bool offer = show && screenCount() > 1;
  for (const auto& t : screens_)
    if (auto* s = t.screen.Get())
      if (auto* item = s->gameObject()->GetComponent<FlowMatrixSelectorItem>()) item->Show(offer);
}

bool FlowMatrixSelector::Remove(const engine::Ref<LedScreenCode>& screen) {
  int index = IndexOf(screen.Get());
  if (index < 0) return false;
  if (screenCount() == 1) {
    engine::Log::Warning("FlowMatrixSelector: the last thumbnail stays");
    return false;
  }
  // Dropping the entry also drops its tap and long-press subscriptions.
  screens_.erase(screens_.begin() + index);
  // Listeners get the old index after the entry has gone but before selected_ is adjusted. With 3
  // selected and 1 removed, Selected() still returns 3 here and 2 afterwards.
  onScreenKilled.Raise(index);
  ShowCross(false);
  if (index < selected_) {
    --selected_;
  } else if (index == selected_) {
    // The selected one went: the thumbnail now at its place, or the new last one.
    selected_ = -1;
    // With selected_ at -1, SelectScreen greys no neighbour. Of three thumbnails, removing the
    // selected 0 selects the new 0, and removing the selected 2 selects 1.
    SelectScreen(index < screenCount() ? index : screenCount() - 1);
  }
  return true;
}

void FlowMatrixSelector::SetColor(engine::Color c) {
  FlowControl::SetColor(c);
  SetFrameColor(selected_, c);
}
