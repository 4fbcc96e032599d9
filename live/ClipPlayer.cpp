/*
 * Starts all steps of a clip in one go and leaves their timing to each tween's delay, so nothing
 * here runs per frame or waits for an end. When two clips share a trigger, the one added first is
 * played.
 */
#include "live/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"

namespace {

void Play(const ClipStep& step) {
  engine::GameObject* target = step.target.Get();
  if (!target) return;
  const engine::TweenDef def{.duration = step.duration, .ease = step.ease, .delay = step.delay};
  switch (step.kind) {
    case ClipStep::Kind::Scale: engine::Tweens::Scale(target, step.to, def); break;
    case ClipStep::Kind::Move: engine::Tweens::MoveLocal(target, step.to, def); break;
    case ClipStep::Kind::Exchange:
      if (engine::GameObject* other = step.other.Get()) {
        // Both positions are read before either tween is made, so each object heads for the place
        // the other held at the trigger, even when the step has a delay.
        const engine::Vector3 a = target->transform().localPosition(), b = other->transform().localPosition();
        engine::Tweens::MoveLocal(target, b, def);
        engine::Tweens::MoveLocal(other, a, def);
      }
      break;
  }
}

}  // namespace

bool ClipPlayer::SetTrigger(const std::string& trigger) {
  for (const Clip& clip : clips_) {
    if (clip.trigger != trigger) continue;
    for (const ClipStep& step : clip.steps) Play(step);
    for (auto& [name, count] : played_)
      if (name == trigger) {
        ++count;
        return true;
      }
    // First start of this trigger, so its count begins at 1.
    played_.emplace_back(trigger, 1);
    return true;
  }
  engine::Log::Warning("live: no clip \"" + trigger + "\" on " + gameObject()->name());
  return false;
}

int ClipPlayer::Played(const std::string& trigger) const {
  for (const auto& [name, count] : played_)
    if (name == trigger) return count;
  return 0;
}
