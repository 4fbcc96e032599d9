/*
 * Brings a scroll view's content to rest on one child. Each child's negated local position is
 * stored as the content position that shows it. Every Update re-reads those positions, picks the
 * nearest active child unless code has forced one, and glides there once no drag is on and
 * scrolling has slowed. A drag ends the forced choice, and layout passes shift the content so that
 * the target stays in place.
 */
#include "ui/views/ScrollSnap.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"

void ScrollSnap::Awake() {
  scrollRect_ = gameObject()->GetComponent<engine::ScrollRect>();
  if (auto* c = Content())
    if (auto* g = c->gameObject()->GetComponent<engine::LayoutGroup>()) layoutGroup_ = g->ref<engine::Component>();
  RefreshSnaps();
}

engine::RectTransform* ScrollSnap::Content() const {
  auto* s = scrollRect_.Get();
  return s ? s->content.Get() : nullptr;
}

void ScrollSnap::RefreshSnaps() {
  auto* c = Content();
  snapPositions_.assign(c ? static_cast<size_t>(c->gameObject()->childCount()) : 0, {});
  RefreshPositions();
}

engine::Vector3 ScrollSnap::ContentPositionOf(int index) const {
  if (snapPositions_.empty()) return {};
  index = std::clamp(index, 0, static_cast<int>(snapPositions_.size()) - 1);
  engine::Vector3 snap = snapPositions_[static_cast<size_t>(index)];
  engine::Vector3 now = Content() ? Content()->localPosition() : engine::Vector3{};
  // An axis that does not snap keeps the content's present coordinate, so it adds nothing to
  // distances or glides.
  return {snapHorizontal ? snap.x : now.x, snapVertical ? snap.y : now.y, snap.z};
}

void ScrollSnap::RefreshPositions() {
  auto* c = Content();
  if (!c) return;
  // The target's snap is taken before and after the re-read, and the content moves by the
  // difference. If the child moves from x 300 to 320, its snap goes from -300 to -320 and the
  // content shifts by -20, so the child stays put on screen.
  engine::Vector3 before = ContentPositionOf(target_);
  int n = std::min(c->gameObject()->childCount(), static_cast<int>(snapPositions_.size()));
  for (int i = 0; i < n; ++i) snapPositions_[static_cast<size_t>(i)] = -c->gameObject()->child(i)->transform().localPosition();
  engine::Vector3 after = ContentPositionOf(target_);
  if (!snapPositions_.empty()) c->SetLocalPosition(c->localPosition() + (after - before));
}

void ScrollSnap::SetLayoutHorizontal() {
  // The group must place the children first, since RefreshPositions reads their new places.
  if (auto* g = dynamic_cast<engine::ILayoutController*>(layoutGroup_.Get())) g->SetLayoutHorizontal();
  if (!snapPositions_.empty()) RefreshPositions();
}

void ScrollSnap::SetLayoutVertical() {
  if (auto* g = dynamic_cast<engine::ILayoutController*>(layoutGroup_.Get())) g->SetLayoutVertical();
  if (!snapPositions_.empty()) RefreshPositions();
}

void ScrollSnap::Update() {
  auto* c = Content();
  auto* s = scrollRect_.Get();
  if (!c || !s || snapPositions_.empty()) return;
  // The content's group may lay out without this component's rectangle in the pass: read the
  // children's places again so the snaps follow them (a no-op when nothing moved).
  RefreshPositions();
  // Read after RefreshPositions, which may have just moved the content.
  engine::Vector3 here = c->localPosition();
  // While SetTarget's choice is in force the nearest child is not looked for, so no onIndexChanged
  // is raised.
  if (!force_) {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < static_cast<int>(snapPositions_.size()) && i < c->gameObject()->childCount(); ++i) {
      // Inactive children keep their index but can't become the target.
      if (!c->gameObject()->child(i)->activeSelf()) continue;
      float d = (ContentPositionOf(i) - here).SqrMagnitude();
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    if (best >= 0 && best != target_) {
      target_ = best;
      onIndexChanged.Raise(target_);
    }
  }
  // The target still follows the finger during a drag; only the glide waits.
  if (dragging_) return;
  if (s->velocity().Magnitude() >= stopSpeed) return;
  // Leftover scroll speed would pull against the glide.
  s->SetVelocity({0, 0});
  engine::Vector3 goal = ContentPositionOf(target_);
  // At smooth 10 a frame of 0.02 s covers a fifth of the remaining way; from 0.1 s on the limit of
  // 1 prevents overshoot.
  float f = std::min(1.0f, engine::Time::UnscaledDeltaTime() * smooth);
  engine::Vector3 next = here + (goal - here) * f;
  // Each step covers only a share of the distance, so the last 2 units are closed at once.
  if ((goal - next).Magnitude() <= 2) next = goal;
  c->SetLocalPosition(next);
}

void ScrollSnap::OnBeginDrag(engine::PointerEventData&) {
  force_ = false;
  dragging_ = true;
}

void ScrollSnap::OnEndDrag(engine::PointerEventData&) {
  dragging_ = false;
  onDragEnded.Raise(target_);
}

void ScrollSnap::SetTarget(int index) {
  // Stored as given; ContentPositionOf limits it to the existing children when it is used.
  target_ = index;
  force_ = true;
  if (auto* c = Content()) c->SetLocalPosition(ContentPositionOf(index));
}
