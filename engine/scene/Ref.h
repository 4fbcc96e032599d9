#pragma once
// Ref<T>: a generational weak handle to a game object or component (or an interface one implements).
//
// Keep a Ref, never a raw pointer, past the current call: Get() returns null once the target's
// destroy hooks ran, and an old Ref never resolves to a newer object that reuses its slot.
#include <cstdint>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // A handle to `target` (null gives an empty handle). T may be an interface of the object.
  Ref(T* target) { Bind(target); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) {
    Bind(other.Get());
  }

  // The target, or null when it is gone (or the handle is empty).
  T* Get() const { return ptr_ && detail::Handles().Live(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // Asserts a live target: check the handle first where it may be gone.
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref: target is gone; check the handle before using it");
    return p;
  }
  T& operator*() const { return *operator->(); }

  void Reset() { *this = Ref(); }
  // Id of the target object (0 for an empty handle); stays readable after the target is gone.
  std::uint64_t id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_ && a.ptr_ == b.ptr_; }

private:
  void Bind(T* target) {
    if (!target) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>)
      o = static_cast<const Object*>(target);
    else
      o = dynamic_cast<const Object*>(target);
    if (!o || !o->HandleLive()) return;
    ptr_ = target;
    slot_ = o->handleSlot();
    generation_ = o->handleGeneration();
    id_ = o->id();
  }

  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t id_ = 0;
};

using ObjectRef = Ref<Object>;

}  // namespace engine
