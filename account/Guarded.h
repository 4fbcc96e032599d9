#pragma once
// Guarded(self, f): a callback for a web request that calls f(*self, args...) only while the
// component lives (a screen may be gone when the reply arrives).
#include "engine/scene/Ref.h"

namespace Zukiworks::User {

template <class T, class F>
auto Guarded(T* self, F f) {
  return [ref = self->template ref<T>(), f](auto&&... args) {
    if (T* t = ref.Get()) f(*t, args...);
  };
}

}  // namespace Zukiworks::User
