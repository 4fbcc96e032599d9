#pragma once
// Event<Args...>: a multicast event with subscription tokens.
//
// Raising takes a snapshot of the handler list and calls each live handler in
// subscription order; a handler removed during the raise is skipped; a handler that
// throws is logged ("Exception in SafeInvoke: " + what) and the others still run.
// Subscribe and unsubscribe are safe from any thread: the list is copied only while a raise holds
// it, so building thousands of subscribers (a long block stack) costs each one the same.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
// Shared by an event and its subscriptions so either may outlive the other.
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
void LogHandlerException(const char* what);
}  // namespace detail

// Subscription: owned by the subscriber; unsubscribes when destroyed or reset.
class [[nodiscard]] Subscription {
public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0)
      if (auto s = state_.lock()) s->Remove(id_);
    id_ = 0;
    state_.reset();
  }
  bool Active() const { return id_ != 0 && !state_.expired(); }

private:
  std::weak_ptr<detail::EventStateBase> state_;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a handler; it stays until the returned token is destroyed or reset.
  Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>();
    entry->fn = std::move(handler);
    std::lock_guard lock(state_->mutex);
    entry->id = ++state_->nextId;
    state_->Writable().push_back(std::move(entry));
    state_->count.store(state_->count.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    return Subscription(state_, state_->nextId);
  }

  // Calls every handler subscribed at the time of the call, in order. Not raised without subscribers.
  void Raise(Args... args) const {
    if (state_->count.load(std::memory_order_acquire) == 0) return;
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(state_->mutex);
      snapshot = state_->list;
      state_->walking.fetch_add(1, std::memory_order_relaxed);
    }
    for (const auto& entry : *snapshot) {
      if (!entry->alive.load(std::memory_order_acquire)) continue;
      try {
        entry->fn(args...);
      } catch (const std::exception& e) {
        detail::LogHandlerException(e.what());
      } catch (...) {
        detail::LogHandlerException("unknown exception");
      }
    }
    snapshot.reset();
    // Released after the walk: a change in place that reads this sees every read of the walk done.
    state_->walking.fetch_sub(1, std::memory_order_release);
  }
  void operator()(Args... args) const { Raise(args...); }

  // Lock-free: the robot link asks this for every frame it receives.
  bool HasSubscribers() const { return state_->count.load(std::memory_order_acquire) != 0; }
  std::size_t SubscriberCount() const { return state_->count.load(std::memory_order_acquire); }
  // Drops every handler (tests reset static events between cases).
  void Clear() {
    std::lock_guard lock(state_->mutex);
    for (auto& e : *state_->list) e->alive.store(false, std::memory_order_release);
    state_->list = std::make_shared<List>();
    state_->dead = 0;
    state_->count.store(0, std::memory_order_release);
  }

private:
  struct Entry {
    std::uint64_t id = 0;
    Handler fn;
    std::atomic<bool> alive{true};
  };
  // In subscription order, so ids ascend; removed entries stay (dead) until they are a third of it.
  using List = std::vector<std::shared_ptr<Entry>>;
  struct State : detail::EventStateBase {
    std::mutex mutex;
    std::shared_ptr<List> list = std::make_shared<List>();
    std::atomic<std::size_t> count{0};  // live entries, written under mutex
    std::atomic<int> walking{0};         // raises walking a list: counted in under the mutex, out after the walk
    std::size_t dead = 0;               // removed entries still in the list
    std::uint64_t nextId = 0;
    // The list to change in place: a copy while a raise holds it. A raise takes its reference and
    // counts itself in under the mutex; the count read back here (acquiring what the raise
    // released when its walk ended) says no walk still reads a list this change would move.
    // The reference count alone is read without ordering, so it cannot tell that.
    List& Writable() {
      if (walking.load(std::memory_order_acquire) != 0 || list.use_count() > 1) list = std::make_shared<List>(*list);
      return *list;
    }
    void Remove(std::uint64_t id) override {
      std::lock_guard lock(mutex);
      auto at = std::lower_bound(list->begin(), list->end(), id, [](const std::shared_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
      if (at == list->end() || (*at)->id != id || !(*at)->alive.load(std::memory_order_relaxed)) return;
      (*at)->alive.store(false, std::memory_order_release);
      count.store(count.load(std::memory_order_relaxed) - 1, std::memory_order_release);
      if (++dead * 3 < list->size()) return;
      List& l = Writable();
      l.erase(std::remove_if(l.begin(), l.end(), [](const std::shared_ptr<Entry>& e) { return !e->alive.load(std::memory_order_relaxed); }), l.end());
      dead = 0;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
