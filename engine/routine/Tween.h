#pragma once
// Tweens: values animated over time, keyed by scene objects.
//
//   engine::Tweens::Value({.duration = 0.2, .ease = Ease::QuadOut, .key = this,
//                          .onUpdate = [r = ref<Toggle>()](float v) { if (auto* t = r.Get()) t->SetFraction(v); }},
//                         0, 1);
//   engine::Tweens::Scale(gameObject(), {1.1f, 1.1f, 1}, {.duration = 0.2, .ease = Ease::QuadInOut});
//
// Rules:
// - Creation applies the start value at once (the update callback runs with it), unless there is a delay:
//   then nothing happens until the delay has passed.
// - Time counts from the frame time at creation (unscaled when asked). Each tweens phase sets
//   t = clamp01((now - created - delay) / duration) and value = start + (end - start) * ease(t). A tween
//   made in frame N first moves in frame N + 1; duration <= 0 completes at its first phase.
// - At t = 1 the value is set exactly to the end, the update runs, then the completion, in the same phase.
//   Completions may start tweens (same key included) and destroy objects.
// - Starting a tween removes every running tween with the same key without completing it. A target
//   tween is keyed by (target, property) unless the definition gives a key; unkeyed value tweens are
//   never replaced.
// - Cancel(key) removes tweens with that key or moving that object, values staying where they are.
//   Complete(key) jumps them to the end, updates and completes.
// - A tween ends silently (no callback) once its key, its target or an object in `touches` is destroyed.
//   Tweens keep running on inactive objects.
// Callbacks run on the main thread inside the frame loop's tweens phase; keep handles, not pointers.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/routine/Ease.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

// Properties of target tweens (the key of a tween without an explicit key is target + property).
// Other layers pick their own numbers from kFirstCustom on.
enum class TweenProperty : int {
  None = 0,
  LocalPosition,
  Position,
  LocalScale,
  LocalRotation,
  Rotation,
  kFirstCustom = 100,
};

// A tween key: an object or component (its handle), optionally narrowed to one property.
struct TweenKey {
  ObjectRef object;
  int property = 0;

  TweenKey() = default;
  TweenKey(const Object* o, int property_ = 0) : object(const_cast<Object*>(o)), property(property_) {}
  TweenKey(const Object* o, TweenProperty p) : TweenKey(o, static_cast<int>(p)) {}
  bool empty() const { return object.id() == 0; }
};

struct TweenDef {
  double duration = 0.2;           // seconds
  Ease ease = Ease::Linear;
  double delay = 0;                // seconds before the first step
  TweenKey key{};                  // empty: a value tween that is never replaced; targets use (target, property)
  bool unscaled = false;           // run on unscaled time
  // Every step (creation included): the value for float tweens, the eased fraction for other kinds.
  std::function<void(float)> onUpdate{};
  std::function<void()> onComplete{};  // once, after the final update; not on replace, cancel or destroy
  std::vector<ObjectRef> touches{};    // other objects whose destroy ends the tween silently
};

// Identifies a started tween.
struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Tweens {
public:
  // A float with an update callback (def.onUpdate receives the value).
  static TweenHandle Value(const TweenDef& def, float from, float to);
  // Vectors, colours and rotations with their own apply callback (def.onUpdate gets the eased fraction).
  static TweenHandle Value(const TweenDef& def, Vector2 from, Vector2 to, std::function<void(Vector2)> apply);
  static TweenHandle Value(const TweenDef& def, Vector3 from, Vector3 to, std::function<void(Vector3)> apply);
  static TweenHandle Value(const TweenDef& def, Color from, Color to, std::function<void(Color)> apply);
  static TweenHandle Value(const TweenDef& def, Quaternion from, Quaternion to, std::function<void(Quaternion)> apply);

  // Target tweens on an object's transform; the start defaults to the current value. (Defined with the
  // scene library, engine_scene, which every user of game objects links.)
  static TweenHandle MoveLocal(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from = {});
  static TweenHandle Move(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from = {});
  static TweenHandle Scale(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from = {});
  static TweenHandle RotateLocal(GameObject* target, Quaternion to, TweenDef def, std::optional<Quaternion> from = {});
  static TweenHandle Rotate(GameObject* target, Quaternion to, TweenDef def, std::optional<Quaternion> from = {});
  // Any property of a target: `apply(eased, atEnd)` writes the value. Keyed by (target, property)
  // unless def.key is set; other layers build their target tweens on it (anchored position, alpha).
  static TweenHandle Target(const Object* target, int property, TweenDef def, std::function<void(float eased, bool atEnd)> apply);

  static void Cancel(const TweenKey& key);
  static void Complete(const TweenKey& key);
  static void Cancel(TweenHandle handle);
  static bool IsRunning(TweenHandle handle);
  // Running tweens with this key (or moving this object).
  static bool IsTweening(const TweenKey& key);
  static std::size_t Count();

  // Frame loop only: the tweens phase (step 8).
  static void RunPhase();
  // Drops every tween without callbacks (tests, scene reset).
  static void Reset();
};

}  // namespace engine
