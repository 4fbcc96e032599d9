#pragma once
// SignalConnection: a listener on a toolkit control's signal that is removed when the connection
// goes, as long as the control still exists (the control owns its signal).
#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Signal.h"

template <class... Args>
class SignalConnection {
public:
  SignalConnection() = default;
  SignalConnection(const engine::Object* owner, engine::Signal<Args...>& signal, std::function<void(Args...)> fn)
      : owner_(const_cast<engine::Object*>(owner)), signal_(&signal), id_(signal.AddListener(std::move(fn))) {}
  SignalConnection(SignalConnection&& o) noexcept { *this = std::move(o); }
  SignalConnection& operator=(SignalConnection&& o) noexcept {
    if (this != &o) {
      Reset();
      owner_ = o.owner_;
      signal_ = o.signal_;
      id_ = o.id_;
      o.signal_ = nullptr;
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { Reset(); }

  void Reset() {
    if (signal_ && owner_.Get()) signal_->RemoveListener(id_);
    signal_ = nullptr;
  }

private:
  engine::Ref<engine::Object> owner_;
  engine::Signal<Args...>* signal_ = nullptr;
  int id_ = 0;
};
