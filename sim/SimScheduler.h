#pragma once
// SimScheduler: the simulated robot's timeline. Work is due at a time in seconds; due work runs
// in time order, ties in the order it was scheduled. Not thread-safe: its owner locks.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace sim {

class SimScheduler {
public:
  using Id = std::uint64_t;

  double Now() const { return now_; }
  // Runs `work` at Now() + delaySeconds; returns an id for Cancel.
  Id At(double delaySeconds, std::function<void()> work) {
    const Id id = ++nextId_;
    queue_.emplace(Key{now_ + (delaySeconds > 0 ? delaySeconds : 0), id}, std::move(work));
    return id;
  }
  void Cancel(Id id) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (it->first.second == id) {
        queue_.erase(it);
        return;
      }
  }
  // Runs everything due up to `time` (work may schedule more), then sets the clock to `time`.
  void RunUntil(double time) {
    while (!queue_.empty() && queue_.begin()->first.first <= time) {
      auto node = queue_.extract(queue_.begin());
      now_ = node.key().first;
      node.mapped()();
    }
    if (time > now_) now_ = time;
  }
  // Moves the clock forward without running anything (work due meanwhile runs at the next RunUntil).
  void Advance(double time) {
    if (time > now_) now_ = time;
  }
  // Time of the next work; infinity when none.
  double NextTime() const {
    return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.begin()->first.first;
  }
  void Clear() { queue_.clear(); }

private:
  using Key = std::pair<double, Id>;
  std::map<Key, std::function<void()>> queue_;
  double now_ = 0;
  Id nextId_ = 0;
};

}  // namespace sim
