// The chosen build's gestures. Positions are screen pixels (y up). The model's parent has no
// rotation and its origin is where the detail view puts the model, so its axes are the screen's
// and one of its units is `k` pixels (its world scale on the overlay canvas): the model follows the
// fingers exactly at any screen size.
#include <algorithm>

#include "app/workshops/WorkshopBuild.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::TouchPoint;
using engine::Vector2;
using engine::Vector3;

namespace {
std::vector<TouchPoint> ByFinger(std::vector<TouchPoint> touches) {
  std::sort(touches.begin(), touches.end(), [](const TouchPoint& a, const TouchPoint& b) { return a.id < b.id; });
  return touches;
}
}  // namespace

void WorkshopBuild::Update() {
  if (interactable_) Gestures();
}

void WorkshopBuild::Gestures() {
  auto* model = view_.model.Get();
  auto* parent = model ? model->parent() : nullptr;
  if (!model || !parent) return;
  const std::vector<TouchPoint> now = ByFinger(engine::UiInput::touches());
  const Vector2 mouse = engine::UiInput::mousePosition();
  if (!prev_) {
    prev_ = now;
    prevMouse_ = mouse;
    return;
  }
  const std::vector<TouchPoint>& before = *prev_;
  const Vector3 origin = parent->position();
  const float k = parent->lossyScale().x;

  auto turn = [&](Vector2 d) {
    model->RotateAround(origin, {1, 0, 0}, d.y * RotationSensitivity);
    model->RotateAround(origin, {0, 1, 0}, d.x * -RotationSensitivity);
  };
  if (drag) {
    if (now.size() == 1 && before.size() == 1) turn(now[0].position - before[0].position);
    else if (now.empty() && before.empty() && engine::UiInput::PrimaryHeld()) turn(mouse - prevMouse_);
  }
  if (now.size() == 2 && before.size() == 2 && k > 0) {
    const Vector2 mid = (now[0].position + now[1].position) * 0.5f;
    const Vector2 midBefore = (before[0].position + before[1].position) * 0.5f;
    Vector3 p = model->localPosition();
    // Pan.
    p.x += (mid.x - midBefore.x) / k;
    p.y += (mid.y - midBefore.y) / k;
    pivot = {(mid.x - origin.x) / k, (mid.y - origin.y) / k, 0};
    // Zoom about the fingers' centre; a previous span under a pixel gives no ratio to trust.
    const float span = (now[0].position - now[1].position).Magnitude();
    const float spanBefore = (before[0].position - before[1].position).Magnitude();
    if (spanBefore >= MinimumPinchSpan) {
      const float s = span / spanBefore;
      model->SetLocalScale(model->localScale() * s);
      p = pivot + (p - pivot) * s;
    }
    model->SetLocalPosition(p);
    // Twist about the same centre, by the shortest turn between the fingers' angles.
    const Vector2 d = now[0].position - now[1].position, dBefore = before[0].position - before[1].position;
    const float twist = engine::DeltaAngle(engine::Atan2Degrees(dBefore.y, dBefore.x), engine::Atan2Degrees(d.y, d.x));
    model->RotateAround(origin + pivot * k, {0, 0, 1}, twist);
  }
  if (now.empty()) {
    Vector3 p = model->localPosition();
    p.z = 0;
    model->SetLocalPosition(p);
  }
  prev_ = now;
  prevMouse_ = mouse;
}
