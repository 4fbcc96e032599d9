#pragma once
// BindSymbol: one function of a library opened with dlopen, into a pointer of its own type.
#include <dlfcn.h>

namespace engine {

template <class F>
bool BindSymbol(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(::dlsym(library, name));
  return out != nullptr;
}

}  // namespace engine
