/*
 * Keeps a stack of views and animates the change of its top. Push and Pop finish a running slide,
 * change the stack, place the incoming view one width to the side and take input from the outgoing
 * one. Slide then moves both together. The first view pushed appears without a slide.
 */
#include "ui/views/FlowLayout.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiMotion.h"

float FlowLayout::Width() const {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  return own ? own->rect().width : 0;
}

void FlowLayout::TakeInput(engine::RectTransform* view, bool on) {
  if (!view) return;
  if (auto* g = view->gameObject()->GetComponent<engine::CanvasGroup>()) {
    g->SetInteractable(on);
    // True in both cases: a view with input off still keeps taps from what is behind it.
    g->SetBlocksRaycasts(true);
  }
}

// Moves `in` from x = `from` to the origin while `out` keeps its distance; at the end `out` is
// switched off and `in` takes input.
void FlowLayout::Slide(engine::RectTransform* in, engine::RectTransform* out, float from, bool) {
  engine::Ref<engine::RectTransform> inRef = in, outRef = out;
  float w = Width();
  // At width 800 a push moves `in` from 800 to 0 and `out` from 0 to -800; a pop moves them from
  // -800 to 0 and from 0 to 800.
  float gap = from > 0 ? -w : w;  // `out` stands one width behind `in`
  engine::TweenDef def = UiMotion::Def(0.5, engine::Ease::QuadInOut, this);
  def.onComplete = [inRef, outRef] {
    if (auto* o = outRef.Get()) o->gameObject()->SetActive(false);
    TakeInput(inRef.Get(), true);
  };
  engine::Tweens::Value(def, engine::Vector3{from, 0, 0}, engine::Vector3{0, 0, 0}, [inRef, outRef, gap](engine::Vector3 p) {
    if (auto* i = inRef.Get()) i->SetLocalPosition(p);
    if (auto* o = outRef.Get()) o->SetLocalPosition(p + engine::Vector3{gap, 0, 0});
  });
}

void FlowLayout::Push(engine::RectTransform* view) {
  if (!view) return;
  // A slide still running ends first, so that its views reach their places and switches.
  engine::Tweens::Complete(engine::TweenKey(this));
  if (views_.empty()) {
    views_.emplace_back(view);
    view->gameObject()->SetActive(true);
    TakeInput(view, true);
    return;
  }
  engine::RectTransform* old = top();
  views_.emplace_back(view);
  float w = Width();
  view->SetLocalPosition({w, 0, 0});
  view->gameObject()->SetActive(true);
  TakeInput(old, false);
  Slide(view, old, w, true);
}

void FlowLayout::Pop() {
  // Otherwise a push still sliding would, at its end, switch off the view brought back here.
  engine::Tweens::Complete(engine::TweenKey(this));
  if (views_.size() < 2) return;
  engine::RectTransform* removed = top();
  views_.pop_back();
  engine::RectTransform* below = top();
  float w = Width();
  if (below) {
    below->SetLocalPosition({-w, 0, 0});
    below->gameObject()->SetActive(true);
  }
  TakeInput(removed, false);
  Slide(below, removed, -w, true);
}

void FlowLayout::PopAll() {
  engine::Tweens::Complete(engine::TweenKey(this));
  if (views_.size() < 2) return;
  engine::Ref<engine::RectTransform> removed = views_.back();
  // Views A, B, C, D become A, D, so Pop slides D straight off A; B and C were already switched
  // off when they were covered.
  views_.resize(1);
  views_.push_back(removed);
  Pop();
}
