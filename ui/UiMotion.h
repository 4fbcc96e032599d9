#pragma once
// The tween definition of user-interface motion: a duration, an ease, the object the motion is keyed to.
#include <functional>

#include "engine/routine/Tween.h"

namespace UiMotion {

inline engine::TweenDef Def(double seconds, engine::Ease ease, const engine::Object* key,
                            std::function<void(float)> onUpdate = {}, std::function<void()> onComplete = {}) {
  engine::TweenDef def;
  def.duration = seconds;
  def.ease = ease;
  if (key) def.key = engine::TweenKey(key);
  def.onUpdate = std::move(onUpdate);
  def.onComplete = std::move(onComplete);
  return def;
}

}  // namespace UiMotion
