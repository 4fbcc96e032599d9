/*
 * A drag is summed from small signed turns of the finger about the dial's centre, so it can go
 * past a full circle. The running turn survives between drags and may exceed the limit while one
 * lasts; listeners get the limited value.
 */
#include "ui/widgets/ZukiDial.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "ui/UiGeometry.h"

void ZukiDial::OnBeginDrag(engine::PointerEventData& e) {
  angle_ = 0;
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  if (auto local = UiGeometry::LocalPoint(*own, e)) angle_ = engine::Atan2Degrees(local->y, local->x);
}

void ZukiDial::Step(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  auto local = UiGeometry::LocalPoint(*own, e);
  if (!local) return;
  float a = engine::Atan2Degrees(local->y, local->x);
  // The shortest way round is taken, so crossing from 170 to -170 degrees counts as +20, not -340.
  float delta = engine::DeltaAngle(angle_, a);
  angle_ += delta;
  current_ += delta;
  if (auto* d = dial.Get()) d->SetLocalEulerZ(current_);
  float r = engine::Clamp(current_, -limit, limit);
  if (auto* p = progress.Get()) {
    p->SetFillAmount(std::fabs(r) / 360);
    engine::Vector3 s = p->transform().localScale();
    // Positive turns are counter-clockwise, so the fill is mirrored to grow the other way.
    p->transform().SetLocalScale({r > 0 ? -1.0f : 1.0f, s.y, s.z});
  }
  onDial.Raise(r);
}

void ZukiDial::OnDrag(engine::PointerEventData& e) { Step(e); }

void ZukiDial::OnEndDrag(engine::PointerEventData& e) {
  Step(e);
  // Any overshoot is dropped here, so the next drag starts from the limit and responds at once
  // when turned back.
  current_ = engine::Clamp(current_, -limit, limit);
  onDialEnd.Raise(current_);
}

void ZukiDial::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }
