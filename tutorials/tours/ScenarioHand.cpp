// Scenario's hand pointers: the animator's loop and the five segment kinds.
#include <cmath>
#include <memory>

#include "engine/core/Numeric.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/tours/Scenario.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using HandAnimation = Scenario::HandAnimation;

namespace {

// Press and Release share this length, so a tap made of both takes one second.
constexpr double kPressSeconds = 0.5;
constexpr float kPressedScale = 0.8f;

// A target destroyed since the list was built yields `fallback`. Move passes the hand's own
// position, so the hand then stays put while the segment still takes its full time.
Vector3 WorldOf(const Ref<GameObject>& target, Vector3 fallback) {
  GameObject* g = target.Get();
  return g ? g->transform().position() : fallback;
}

// Press and release: the scale runs between `from` and `to` times `scale`, the first graphic's
// alpha from `alphaFrom` to `alphaTo`.
HandAnimation Squeeze(Vector3 scale, float from, float to, float alphaFrom, float alphaTo) {
  // The callbacks are copied separately, so the graphic that start finds reaches progress only
  // through this shared holder.
  auto graphic = std::make_shared<Ref<engine::Graphic>>();
  return {.duration = kPressSeconds,
          .start = [graphic](GameObject* hand) { *graphic = hand ? hand->GetComponentInChildren<engine::Graphic>(true) : nullptr; },
          .progress = [graphic, scale, from, to, alphaFrom, alphaTo](GameObject* hand, float t) {
            if (!hand) return;
            // `t` arrives eased. Halfway through a press of scale (1, -1, 0) the factor is 0.9 and
            // the hand stands at (0.9, -0.9, 0).
            hand->transform().SetLocalScale(scale * engine::Lerp(from, to, t));
            if (auto* g = graphic->Get()) g->SetColor(engine::Color(1, 1, 1, engine::Lerp(alphaFrom, alphaTo, t)));
          }};
}

}  // namespace

HandAnimation HandAnimation::Place(GameObject* target, Vector3 offset) {
  // Read now: the list is built at the start of each cycle.
  const bool has = target != nullptr;
  // A plain position is captured, so the segment neither follows the target nor needs it alive
  // later; the next cycle reads it anew.
  const Vector3 at = has ? target->transform().position() : Vector3{};
  return {.duration = 0, .start = [has, at, offset](GameObject* hand) {
            if (!hand) return;
            if (has) hand->transform().SetPosition(at);
            // Added after the world position is set, so the offset counts in the parent's units.
            // Without a target it adds to wherever the hand already stands.
            hand->transform().SetLocalPosition(hand->transform().localPosition() + offset);
          },
          .target = Ref<GameObject>(target)};
}

HandAnimation HandAnimation::Move(GameObject* target, double durationSeconds) {
  // Start fills both ends and progress reads them, so a target that moves during the segment does
  // not bend the path.
  auto ends = std::make_shared<std::pair<Vector3, Vector3>>();
  Ref<GameObject> to(target);
  return {.duration = durationSeconds,
          .start = [ends, to](GameObject* hand) {
            if (!hand) return;
            ends->first = hand->transform().position();
            ends->second = WorldOf(to, ends->first);
          },
          .progress = [ends](GameObject* hand, float t) {
            if (hand) hand->transform().SetPosition(ends->first + (ends->second - ends->first) * engine::Clamp01(t));
          },
          .target = to};
}

HandAnimation HandAnimation::MoveDelta(Vector3 delta, double durationSeconds, GameObject* target) {
  auto ends = std::make_shared<std::pair<Vector3, Vector3>>();
  // Fixed at creation: if the target dies before the start, the segment still runs in world space,
  // by the turned delta from the hand's own position.
  const bool world = target != nullptr;
  Ref<GameObject> to(target);
  return {.duration = durationSeconds,
          .start = [ends, to, world, delta](GameObject* hand) {
            if (!hand) return;
            engine::Transform& h = hand->transform();
            if (!world) {
              ends->first = h.localPosition();
              ends->second = ends->first + delta;
            } else {
              ends->first = h.position();
              // The hand's scale at the start counts: under an unscaled parent, a hand pressed to
              // 80 % covers 80 units for a delta of 100.
              ends->second = WorldOf(to, ends->first) + h.TransformVector(delta);
            }
          },
          .progress = [ends, world](GameObject* hand, float t) {
            if (!hand) return;
            const Vector3 p = ends->first + (ends->second - ends->first) * engine::Clamp01(t);
            if (world) hand->transform().SetPosition(p);
            else hand->transform().SetLocalPosition(p);
          },
          .target = to};
}

HandAnimation HandAnimation::Press(Vector3 scale) { return Squeeze(scale, 1, kPressedScale, 0, 1); }
// Begins at the scale and alpha where Press ends, so with the same `scale` the two join without a
// jump.
HandAnimation HandAnimation::Release(Vector3 scale) { return Squeeze(scale, kPressedScale, 1, 1, 0); }

// --- HandAnimator ----------------------------------------------------------------------------

void Scenario::HandAnimator::Bind(Scenario* owner, int index) {
  owner_ = Ref<Scenario>(owner);
  index_ = index;
}

engine::TweenKey Scenario::HandAnimator::Key() const {
  // The key follows the current hand, so `hand` must not be swapped while a gesture plays, or Stop
  // would cancel under another key.
  if (GameObject* h = hand.Get()) return engine::TweenKey(h);
  // Without a hand the timing still plays; the animator's own key lets Stop end it.
  return engine::TweenKey(owner_.Get(), static_cast<int>(engine::TweenProperty::kFirstCustom) + index_);
}

// Call Stop first to replace a running gesture: while a cycle is held, Play begins its current
// segment again and asks the new sequence only at the next cycle.
void Scenario::HandAnimator::Start(HandSequence animation) {
  if (!animation) return;
  sequence_ = std::move(animation);
  Play();
}

// Plays the segment at `current_`, building a new cycle first when none is held. Complete calls it
// again for the next segment, and so the loop goes on.
void Scenario::HandAnimator::Play() {
  if (!sequence_) return;
  if (!holding_) {
    cycle_ = sequence_();
    holding_ = true;
    timedInCycle_ = false;
    current_ = 0;
    // An empty list schedules nothing, so the loop rests until Start is called again.
    if (cycle_.empty()) {
      holding_ = false;
      return;
    }
    // Judged once per cycle, so the hand does not turn over between segments.
    flipped_ = HangsOffScreen();
  }
  GameObject* h = hand.Get();
  if (h) {
    h->SetActive(true);
    h->transform().SetAsLastSibling();
  }
  const HandAnimation& segment = cycle_[static_cast<std::size_t>(current_)];
  if (segment.start) segment.start(h);
  if (segment.duration <= 0) {
    // Complete may clear `cycle_`, which leaves `segment` dangling; nothing may use it after this
    // call.
    Complete();
    return;
  }
  timedInCycle_ = true;
  Ref<GameObject> handRef = hand;
  Ref<Scenario> owner = owner_;
  const int index = index_;
  // The tween looks the animator up through the owner at each call, so a destroyed Scenario gives
  // null instead of a stale pointer.
  auto self = [owner, index]() -> HandAnimator* {
    Scenario* s = owner.Get();
    return s ? &s->animators[static_cast<std::size_t>(index)] : nullptr;
  };
  engine::TweenDef def{.duration = segment.duration, .ease = segment.scaleFunc, .key = Key()};
  def.touches = {engine::ObjectRef(owner.Get())};
  def.onUpdate = [self, handRef, progress = segment.progress](float t) {
    HandAnimator* a = self();
    if (!a || !progress) return;
    progress(handRef.Get(), t);
    // A hand that would hang out of the screen's bottom stands on its fingertip instead.
    if (GameObject* h = handRef.Get(); h && a->flipped_) {
      engine::Vector3 scale = h->transform().localScale();
      // Runs after progress, since a press or release writes an upright scale each time. The sign
      // test keeps a scale already turned from turning back during a move.
      if (scale.y > 0) h->transform().SetLocalScale({scale.x, -scale.y, scale.z});
    }
  };
  def.onComplete = [self] {
    if (HandAnimator* a = self()) a->Complete();
  };
  engine::Tweens::Value(def, 0.f, 1.f);
}

// Only the first segment with a live target decides. With a height of 200 and a pivot y of 0.9 the
// hand reaches 180 below its target: at y 150 it flips, at y 200 it does not.
bool Scenario::HandAnimator::HangsOffScreen() const {
  GameObject* h = hand.Get();
  auto* rect = h ? h->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect || !h->parent()) return false;
  for (const HandAnimation& segment : cycle_)
    if (GameObject* target = segment.target.Get()) {
      const float height = rect->rect().height * std::abs(h->parent()->transform().lossyScale().y);
      return target->transform().position().y - height * rect->pivot().y < 0;
    }
  return false;
}

void Scenario::HandAnimator::Complete() {
  if (!sequence_ || !holding_) return;
  const HandAnimation& segment = cycle_[static_cast<std::size_t>(current_)];
  if (segment.end) segment.end(hand.Get());
  ++current_;
  if (current_ < static_cast<int>(cycle_.size())) {
    Play();
    return;
  }
  const bool timed = timedInCycle_;
  // Letting go of the cycle makes the next Play ask the sequence again.
  holding_ = false;
  cycle_.clear();
  current_ = 0;
  if (timed) {
    Play();
    return;
  }
  // A cycle of instant segments only begins again a frame later: a tween of no duration made
  // now completes in the next frame's tweens phase.
  Ref<Scenario> owner = owner_;
  const int index = index_;
  // Uses the same key as the segments, so Stop also cancels this wait.
  engine::TweenDef wait{.duration = 0, .key = Key()};
  wait.touches = {engine::ObjectRef(owner.Get())};
  wait.onComplete = [owner, index] {
    if (Scenario* s = owner.Get()) s->animators[static_cast<std::size_t>(index)].Play();
  };
  engine::Tweens::Value(wait, 0.f, 1.f);
}

void Scenario::HandAnimator::Stop() {
  if (GameObject* h = hand.Get()) h->SetActive(false);
  engine::Tweens::Cancel(Key());
  // With the sequence gone, Play and Complete return at once should either still be called.
  sequence_ = nullptr;
  holding_ = false;
  cycle_.clear();
  current_ = 0;
}
