#pragma once
// Signal<Args...>: a control's listener list (a button's click, a toggle's value-changed).
// Listeners stay until removed by id or cleared; invoking takes a snapshot, so listeners may add
// or remove listeners; one that throws is logged and the others still run.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class Signal {
public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++nextId_, std::make_shared<Listener>(std::move(fn))});
    return nextId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      try {
        (*e.fn)(args...);
      } catch (const std::exception& ex) {
        detail::LogHandlerException(ex.what());
      } catch (...) {
        detail::LogHandlerException("unknown exception");
      }
    }
  }

private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
