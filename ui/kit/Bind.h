#pragma once
// Wiring a view to its component without hand-written lambdas or path look-ups:
// - kit::Bind(signal, target, &T::Method, bound...) calls the method while the target lives and
//   skips it once the target is gone; the signal's own arguments follow the bound ones when the
//   method takes them.
// - kit::Need(out, "Owner.field", handle) lists one required handle of a view (IRequiredHandles);
//   kit::CheckRequired(component) reports every missing one when the view is taken.
// - kit::Ref(handle, "Owner.field") reads a handle the view must have: loud where it is missing.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Signal.h"
#include "ui/kit/RequiredHandles.h"

namespace kit {

template <class T, class M, class... Bound, class... Args>
int Bind(engine::Signal<Args...>& signal, T* target, M method, Bound... bound) {
  static_assert(std::is_member_function_pointer_v<M>, "kit::Bind takes a member function of the target");
  return signal.AddListener([self = engine::Ref<T>(target), method, bound...](Args... args) {
    T* t = self.Get();
    if (!t) return;  // the target is gone: nothing to tell
    if constexpr (std::is_invocable_v<M, T*, Bound..., Args...>) (t->*method)(bound..., args...);
    else (t->*method)(bound...);
  });
}

// Hides `object` when the signal fires (a dialog's close button); nothing once it is gone.
template <class... Args>
int BindHide(engine::Signal<Args...>& signal, engine::GameObject* object) {
  return signal.AddListener([o = object->ref()](Args...) {
    if (auto* target = o.Get()) target->SetActive(false);
  });
}

// Shows `object` when the signal fires (opens a dialog); nothing once it is gone.
template <class... Args>
int BindShow(engine::Signal<Args...>& signal, engine::GameObject* object) {
  return signal.AddListener([o = object->ref()](Args...) {
    if (auto* target = o.Get()) target->SetActive(true);
  });
}

// One entry of a component's required handles.
template <class T>
void Need(std::vector<HandleStatus>& out, std::string name, const engine::Ref<T>& handle) {
  out.push_back({std::move(name), handle.Get() != nullptr});
}
template <class T>
void Need(std::vector<HandleStatus>& out, const std::string& name, const std::vector<engine::Ref<T>>& handles) {
  if (handles.empty()) out.push_back({name, false});
  for (std::size_t i = 0; i < handles.size(); ++i) Need(out, name + "[" + std::to_string(i) + "]", handles[i]);
}

namespace detail {
// A required handle named `field` is missing: the debug stop, or one log line per field.
void MissingHandle(std::string_view field);
}  // namespace detail

// The target of a handle its view must have, in place of a quiet guard. A missing one stops a
// debug build naming `field` ("Owner.field"); elsewhere it is logged once per field and the
// result is null, which the caller's own check keeps harmless.
template <class T>
T* Ref(const engine::Ref<T>& handle, std::string_view field) {
  if (T* target = handle.Get()) return target;
  detail::MissingHandle(field);
  return nullptr;
}

// The handles of `component` that do not resolve; empty when all do.
std::vector<std::string> MissingHandles(const IRequiredHandles& component);
// Called by a component when it takes its view: a missing handle stops a debug build with the
// field's name, and in a release build is logged once per field and left to the null checks.
void CheckRequired(const IRequiredHandles& component);

namespace detail {
// The debug stop; tests of the release path switch it off (or on again). Either switch starts
// the once-per-field log afresh.
void SetMissingHandlesFatal(bool fatal);
}  // namespace detail

}  // namespace kit
