/*
 * Starts registered animations on one object and can return it to the pose stored by Awake. Until
 * Awake has run, Rewind does nothing, as there is no pose to restore.
 */
#include "tutorials/help/AnimationController.h"

#include <cmath>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace help {

void AnimationController::Awake() {
  scale_ = transform().localScale();
  position_ = transform().localPosition();
  initialised_ = true;
}

void AnimationController::SetTrigger(const std::string& name) {
  auto it = def_.triggers.find(name);
  // An empty std::function would throw when called, so it is passed over and not counted.
  if (it == def_.triggers.end() || !it->second) return;
  ++fired_;
  it->second(gameObject());
}

void AnimationController::Rewind() {
  if (!initialised_) return;
  // Cancelled before the pose is restored, or a running tween would overwrite it.
  engine::Tweens::Cancel(engine::TweenKey(gameObject()));
  transform().SetLocalScale(scale_);
  transform().SetLocalPosition(position_);
}

void AnimationController::Bounce(engine::GameObject* object) {
  auto* self = object->GetComponent<AnimationController>();
  // Taking the awake scale keeps a second tap in mid-bounce from growing the object further.
  const engine::Vector3 rest = self && self->initialised_ ? self->scale_ : object->transform().localScale();
  engine::Tweens::Value({.duration = 0.3, .ease = engine::Ease::Linear, .key = engine::TweenKey(object),
                         .onUpdate = [o = object->ref(), rest](float t) {
                           // The factor is a triangle: 1 at t = 0, 1.05 at 0.25, 1.1 at 0.5 and 1
                           // again at the end.
                           if (auto* g = o.Get()) g->transform().SetLocalScale(rest * (1 + 0.1f * (1 - std::abs(2 * t - 1))));
                         }},
                        0.0f, 1.0f);
}

}  // namespace help
