// The transform tweens of engine::Tweens (declared in Tween.h): they live with the scene because they
// write Transforms.
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Shared by the tweens below: get supplies the start value unless the caller gives one, and set
// writes each step. The start is read here, when the tween is made, not at its first step. A null
// target yields an empty handle.
template <class T, class Get, class Set>
TweenHandle TransformTween(GameObject* target, TweenProperty property, T to, TweenDef def, std::optional<T> from, Get get,
                           Set set, T (*lerp)(T, T, float)) {
  if (!target) return {};
  T start = from ? *from : get(target->transform());
  // Looked up again at each step instead of holding a raw pointer; when it yields null, the step
  // writes nothing.
  Ref<Transform> t(&target->transform());
  return Tweens::Target(target, static_cast<int>(property), std::move(def), [t, start, to, set, lerp](float e, bool atEnd) {
    // The last step writes the target value itself, so the end carries no interpolation rounding.
    if (Transform* tr = t.Get()) set(*tr, atEnd ? to : lerp(start, to, e));
  });
}
// Progress is not clamped: from 0 to 10, e = 1.2 gives 12.
Vector3 LerpV(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
Quaternion LerpQ(Quaternion a, Quaternion b, float e) { return Quaternion::Slerp(a, b, e); }

}  // namespace

TweenHandle Tweens::MoveLocal(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from) {
  return TransformTween<Vector3>(target, TweenProperty::LocalPosition, to, std::move(def), from,
      [](Transform& t) { return t.localPosition(); }, [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, LerpV);
}
TweenHandle Tweens::Move(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from) {
  // Each step converts the world position through the parents as they stand then, so a parent that
  // moves meanwhile does not carry the path along.
  return TransformTween<Vector3>(target, TweenProperty::Position, to, std::move(def), from,
      [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); }, LerpV);
}
TweenHandle Tweens::Scale(GameObject* target, Vector3 to, TweenDef def, std::optional<Vector3> from) {
  return TransformTween<Vector3>(target, TweenProperty::LocalScale, to, std::move(def), from,
      [](Transform& t) { return t.localScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, LerpV);
}
TweenHandle Tweens::RotateLocal(GameObject* target, Quaternion to, TweenDef def, std::optional<Quaternion> from) {
  return TransformTween<Quaternion>(target, TweenProperty::LocalRotation, to, std::move(def), from,
      [](Transform& t) { return t.localRotation(); }, [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, LerpQ);
}
TweenHandle Tweens::Rotate(GameObject* target, Quaternion to, TweenDef def, std::optional<Quaternion> from) {
  return TransformTween<Quaternion>(target, TweenProperty::Rotation, to, std::move(def), from,
      [](Transform& t) { return t.rotation(); }, [](Transform& t, Quaternion q) { t.SetRotation(q); }, LerpQ);
}

}  // namespace engine
