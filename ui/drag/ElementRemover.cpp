/*
 * Runs the life of a removable list entry: growing in, showing its delete cross, and shrinking
 * away before it is destroyed. ShowCrosses spreads a change to the other removers in the list, and
 * ShowCross applies it to one entry and its dock item. While a cross is shown, Update watches for
 * a press that should hide the crosses again. The entry's own scale tweens are keyed to the
 * remover, the cross's are not.
 */
#include "ui/drag/ElementRemover.h"

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "ui/UiMotion.h"
#include "ui/drag/ObjectCreator.h"

namespace {

// Where the primary pointer is: the first finger, else the mouse.
engine::Vector2 PrimaryPosition() {
  const auto& touches = engine::UiInput::touches();
  return touches.empty() ? engine::UiInput::mousePosition() : touches.front().position;
}

}  // namespace

bool ElementRemover::preinstalled() const {
  // With preinstalledNumber 4, items 0 to 3 are built in and item 4 can be removed. An entry
  // without a dock item gives false, so it does take part in showing crosses.
  const ObjectCreator* c = creator_.Get();
  return c && c->elementIndex < preinstalledNumber;
}

void ElementRemover::Start() {
  if (auto* c = GetComponent<ObjectCreator>()) creator_ = c->ref<ObjectCreator>();
  if (auto* s = gameObject()->GetComponentInParent<engine::ScrollRect>(true)) scrollRect_ = s->ref<engine::ScrollRect>();
  // The cross starts at scale 0 because ShowCross tweens from whatever scale it finds.
  if (engine::RectTransform* x = cross.Get()) x->SetLocalScale({0, 0, 0});
  Animate(0, 1);
}

void ElementRemover::Animate(float start, float end, std::function<void()> onDone) {
  // The callback holds a ref instead of a raw pointer and does nothing once the object is gone.
  engine::Tweens::Value(UiMotion::Def(kSeconds, engine::Ease::QuadInOut, this,
                                      [self = gameObject()->ref()](float v) {
                                        if (auto* o = self.Get()) o->transform().SetLocalScale({v, v, v});
                                      },
                                      std::move(onDone)),
                        start, end);
}

void ElementRemover::ShowCrosses(bool show) {
  // Without a scroll view above it, the entry's parent stands in as the list.
  engine::GameObject* list = scrollRect_.Get() ? scrollRect_.Get()->gameObject() : gameObject()->parent();
  if (!list) return;
  for (ElementRemover* r : list->GetComponentsInChildren<ElementRemover>(true))
    if (!r->preinstalled()) r->ShowCross(show);
}

void ElementRemover::ShowCross(bool show) {
  crossShown_ = show;
  // The dock item is switched off with the cross shown, so a press meant for the cross does not
  // drag out a new element.
  if (ObjectCreator* c = creator_.Get()) c->SetEnabled(!show);
  engine::RectTransform* x = cross.Get();
  if (!x) return;
  const float to = show ? 1.f : 0.f;
  // Keyed by the cross, not by the remover: a cross shown while the entry still grows in must not
  // stop the entry's growth half-way.
  engine::Tweens::Scale(x->gameObject(), {to, to, to}, UiMotion::Def(kSeconds, engine::Ease::QuadInOut, nullptr));
}

void ElementRemover::Update() {
  if (!crossShown_) return;
  const bool down = engine::UiInput::PrimaryDown();
  engine::Log::Debug(std::string("ElementRemover: pointer down ") + (down ? "True" : "False"));
  if (!down) return;
  const engine::RectTransform* x = cross.Get();
  // The null camera means the point is compared in screen pixels, as for an overlay canvas.
  if (x && engine::RectTransformUtility::RectangleContainsScreenPoint(*x, PrimaryPosition(), nullptr)) return;
  ShowCrosses(false);
}

void ElementRemover::RemoveElement() {
  ShowCrosses(false);
  // The element is destroyed only in the completion callback, since destroying it at once would
  // cut off the shrinking. The ref is copied into the callback, which does nothing if the element
  // has already gone.
  Animate(1, 0, [target = element]() {
    if (engine::GameObject* o = target.Get()) engine::Destroy(o);
  });
}

// Stops the entry's growing or shrinking, whose key is this remover.
void ElementRemover::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
