/*
 * Moves values along easing curves and hands them to callbacks. Start records the clock, replaces
 * tweens with the same key and applies the first value; RunPhase then works out each tween's
 * fraction from the elapsed time and calls Step, or Finish at the end. Removal is deferred: a
 * tween is marked ended, and Compact erases it when no pass or first step is in progress.
 * Callbacks may therefore start, cancel or complete tweens while a pass is running.
 */
#include "engine/routine/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/core/StaticState.h"


namespace engine {
namespace {

struct Tween {
  std::uint64_t id = 0;
  TweenKey key;
  ObjectRef target;
  std::vector<ObjectRef> touches;
  double created = 0;
  std::int64_t createdFrame = 0;
  double delay = 0, duration = 0;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  bool floatValue = false;  // onUpdate receives the value, not the eased fraction
  float from = 0, to = 0;
  std::function<void(float, bool)> apply;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;
  bool ended = false;

  // Its key, target or a touched object is gone: it ends without callbacks.
  bool Orphaned() const {
    // An id of 0 is a reference that was never set, so a tween without a key or target is not
    // taken for an orphan.
    auto gone = [](const ObjectRef& r) { return r.id() != 0 && !r.Get(); };
    if (gone(key.object) || gone(target)) return true;
    return std::any_of(touches.begin(), touches.end(), gone);
  }
  void Step(float t) {
    bool atEnd = t >= 1;
    float e = Evaluate(ease, t);
    if (apply) apply(e, atEnd);
    // The end value is passed as it is because the formula can miss it through rounding: from 1e8
    // to 1, the float difference is -1e8 and the sum would be 0.
    if (onUpdate) onUpdate(floatValue ? (atEnd ? to : from + (to - from) * e) : e);
  }
};

struct Runner {
  std::vector<std::unique_ptr<Tween>> tweens;
  std::uint64_t nextId = 0;
  int busy = 0;

  void Compact() {
    if (busy != 0) return;
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const std::unique_ptr<Tween>& t) { return t->ended; }),
                 tweens.end());
  }
  template <class Match, class Act>
  void ForEach(Match match, Act act) {
    // Matches are collected before acting, since a callback may add tweens and reallocate the
    // list; those new tweens are not visited in this pass. While busy is raised the collected
    // pointers stay valid, and ended is tested again because an earlier callback may have ended a
    // later match.
    ++busy;
    std::vector<Tween*> hits;
    for (auto& t : tweens)
      if (!t->ended && match(*t)) hits.push_back(t.get());
    for (Tween* t : hits)
      if (!t->ended) act(*t);
    --busy;
    Compact();
  }
  // Tweens with this key, or (for an object key) keyed by or moving that object.
  static bool Matches(const Tween& t, const TweenKey& k, bool byObject) {
    // With byObject, property 0 stands for the whole object: a key of (object, 0) matches its
    // LocalScale tween, keyed (object, 3), and also a tween that moves the object under some other
    // key. Without byObject, as when a new tween replaces old ones, both parts must be equal.
    if (k.empty()) return false;
    if (t.key.object.id() == k.object.id() && (t.key.property == k.property || (byObject && k.property == 0))) return true;
    return byObject && k.property == 0 && t.target.id() == k.object.id();
  }
};
Runner& R() {
  static Runner* r = new Runner;  // never destroyed, like the scene it refers to
  return *r;
}

// Runs a step or the completion; a callback that throws is logged and ends its tween.
template <class F>
void Guarded(Tween& t, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    t.ended = true;
    Log::Error(std::string("Exception in tween: ") + e.what());
  } catch (...) {
    t.ended = true;
    Log::Error("Exception in tween: unknown exception");
  }
}

double Now(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::FrameTime(); }

TweenHandle Start(const TweenDef& def, ObjectRef target, int property, std::function<void(float, bool)> apply,
                  bool floatValue, float from, float to) {
  Runner& r = R();
  auto tw = std::make_unique<Tween>();
  tw->id = ++r.nextId;
  tw->key = def.key;
  if (tw->key.empty() && target.id() != 0) tw->key = TweenKey(target.Get(), property);
  tw->target = target;
  tw->touches = def.touches;
  tw->unscaled = def.unscaled;
  // Taken from the same clock that RunPhase reads for this tween; the scaled and unscaled times
  // cannot be mixed in one subtraction.
  tw->created = Now(def.unscaled);
  tw->createdFrame = Time::FrameCount();
  tw->delay = def.delay;
  tw->duration = def.duration;
  tw->ease = def.ease;
  tw->floatValue = floatValue;
  tw->from = from;
  tw->to = to;
  tw->apply = std::move(apply);
  tw->onUpdate = def.onUpdate;
  tw->onComplete = def.onComplete;
  // A newer tween with the same key replaces the old one without completing it.
  if (!tw->key.empty()) {
    // Done before the new tween joins the list, or it would match its own key and end itself.
    const TweenKey key = tw->key;
    r.ForEach([&](const Tween& t) { return Runner::Matches(t, key, false); }, [](Tween& t) { t.ended = true; });
  }
  Tween* raw = tw.get();
  r.tweens.push_back(std::move(tw));
  TweenHandle h{raw->id};
  if (!(def.delay > 0) && !raw->Orphaned()) {
    // The callback may cancel this very tween. Raising busy keeps Compact from freeing it in the
    // middle of its step; an ended tween then stays listed until a later Compact.
    ++r.busy;
    Guarded(*raw, [raw] { raw->Step(0); });
    --r.busy;
  }
  return h;
}

template <class T>
TweenHandle StartTyped(const TweenDef& def, T from, T to, std::function<void(T)> apply, T (*lerp)(T, T, float)) {
  // The typed values live in this closure, so Start's own from and to are passed as 0 and onUpdate
  // receives the eased fraction.
  return Start(def, {}, 0, [from, to, apply = std::move(apply), lerp](float e, bool atEnd) {
    if (apply) apply(atEnd ? to : lerp(from, to, e));
  }, false, 0, 0);
}

Vector2 Lerp2(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
Vector3 Lerp3(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
Color LerpColor(Color a, Color b, float e) { return a + (b - a) * e; }
Quaternion LerpRot(Quaternion a, Quaternion b, float e) { return Quaternion::Slerp(a, b, e); }

// Marked ended before any callback runs, so a callback that cancels or completes the same key
// passes over this tween instead of finishing it twice. If the last update throws, the completion
// is skipped. Callers run inside ForEach, which keeps the ended tween in memory until the
// callbacks return.
void Finish(Tween& t) {
  t.ended = true;
  Guarded(t, [&] {
    t.Step(1);
    if (t.onComplete) t.onComplete();
  });
}

}  // namespace

TweenHandle Tweens::Value(const TweenDef& def, float from, float to) { return Start(def, {}, 0, nullptr, true, from, to); }
TweenHandle Tweens::Value(const TweenDef& def, Vector2 from, Vector2 to, std::function<void(Vector2)> apply) {
  return StartTyped<Vector2>(def, from, to, std::move(apply), Lerp2);
}
TweenHandle Tweens::Value(const TweenDef& def, Vector3 from, Vector3 to, std::function<void(Vector3)> apply) {
  return StartTyped<Vector3>(def, from, to, std::move(apply), Lerp3);
}
TweenHandle Tweens::Value(const TweenDef& def, Color from, Color to, std::function<void(Color)> apply) {
  return StartTyped<Color>(def, from, to, std::move(apply), LerpColor);
}
TweenHandle Tweens::Value(const TweenDef& def, Quaternion from, Quaternion to, std::function<void(Quaternion)> apply) {
  return StartTyped<Quaternion>(def, from, to, std::move(apply), LerpRot);
}

TweenHandle Tweens::Target(const Object* target, int property, TweenDef def, std::function<void(float, bool)> apply) {
  if (!target || !target->HandleLive()) return {};
  return Start(def, ObjectRef(const_cast<Object*>(target)), property, std::move(apply), false, 0, 0);
}

void Tweens::Cancel(const TweenKey& key) {
  R().ForEach([&](const Tween& t) { return Runner::Matches(t, key, true); }, [](Tween& t) { t.ended = true; });
}

void Tweens::Complete(const TweenKey& key) {
  R().ForEach([&](const Tween& t) { return Runner::Matches(t, key, true); }, [](Tween& t) {
    if (t.Orphaned())
      t.ended = true;
    else
      Finish(t);
  });
}

void Tweens::Cancel(TweenHandle handle) {
  // Ids start at 1, so an empty handle matches nothing.
  R().ForEach([&](const Tween& t) { return t.id == handle.id; }, [](Tween& t) { t.ended = true; });
}

bool Tweens::IsRunning(TweenHandle handle) {
  // Ids are unique, so the first match decides; an ended tween may still be listed.
  for (auto& t : R().tweens)
    if (t->id == handle.id) return !t->ended && !t->Orphaned();
  return false;
}

bool Tweens::IsTweening(const TweenKey& key) {
  for (auto& t : R().tweens)
    if (!t->ended && !t->Orphaned() && Runner::Matches(*t, key, true)) return true;
  return false;
}

std::size_t Tweens::Count() {
  std::size_t n = 0;
  for (auto& t : R().tweens) n += (t->ended || t->Orphaned()) ? 0 : 1;
  return n;
}

void Tweens::RunPhase() {
  const std::int64_t frame = Time::FrameCount();
  R().ForEach([](const Tween&) { return true; }, [frame](Tween& t) {
    if (t.Orphaned()) {
      t.ended = true;
      return;
    }
    if (t.createdFrame == frame) return;  // first moves in the frame after its creation
    // Created at 5.0 with delay 0.1 and duration 0.2, a tween at time 5.2 has elapsed 0.1 and p =
    // 0.5. A delayed tween's first step can land past the start: if the first frame after the
    // delay comes at 5.15, it begins at p = 0.25.
    double elapsed = Now(t.unscaled) - t.created - t.delay;
    if (elapsed < 0) return;
    float p = t.duration > 0 ? Clamp01(static_cast<float>(elapsed / t.duration)) : 1.0f;
    if (p >= 1)
      Finish(t);
    else
      Guarded(t, [&] { t.Step(p); });
  });
}

void Tweens::Reset() {
  Runner& r = R();
  // Marking is enough when this is called from a callback: Compact does nothing while busy is
  // raised, the pass in progress skips the ended tweens, and its own Compact erases them.
  for (auto& t : r.tweens) t->ended = true;
  r.Compact();
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("tweens", [] { engine::Tweens::Reset(); });
}  // namespace
