#pragma once
// ChildList: the children of an object (or the scene's roots), owned and in their order.
//
// Taking a child out near either end moves only the children between it and that end: the list
// keeps a run of free places at its front, so a child taken from near the front shifts those
// before it one place back instead of those after it one place forward. A loader that builds a
// long stack takes each block from the front of the workspace's children as it joins its stack;
// with a plain vector each of those moved every later block.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class ChildList {
public:
  using Owned = std::unique_ptr<GameObject>;
  using iterator = std::vector<Owned>::iterator;
  using const_iterator = std::vector<Owned>::const_iterator;

  std::size_t size() const { return items_.size() - head_; }
  bool empty() const { return size() == 0; }
  Owned& operator[](std::size_t i) { return items_[head_ + i]; }
  const Owned& operator[](std::size_t i) const { return items_[head_ + i]; }
  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }

  void push_back(Owned child) {
    // Free places that outnumber the children are given back: a list used as a queue stays small,
    // and each compaction is paid for by the removals that made its free places.
    if (head_ > 0 && head_ >= size() && items_.size() == items_.capacity()) Compact();
    items_.push_back(std::move(child));
  }
  void Insert(std::size_t i, Owned child) {
    if (i == 0 && head_ > 0) {
      items_[--head_] = std::move(child);
      return;
    }
    items_.insert(begin() + static_cast<std::ptrdiff_t>(i), std::move(child));
  }
  // The child at `i`, taken out; the rest keep their order.
  Owned Take(std::size_t i) {
    Owned taken = std::move((*this)[i]);
    if (i < size() / 2) {
      for (std::size_t k = head_ + i; k > head_; --k) items_[k] = std::move(items_[k - 1]);
      ++head_;
      if (head_ == items_.size()) clear();
    } else {
      items_.erase(begin() + static_cast<std::ptrdiff_t>(i));
    }
    return taken;
  }
  // Where `child` is, or -1; looked for from both ends at once, so a child near either end is
  // found in as many steps as it lies from that end.
  std::ptrdiff_t IndexOf(const GameObject* child) const {
    const std::size_t n = size();
    for (std::size_t lo = 0, hi = n; lo < hi;) {
      if ((*this)[lo].get() == child) return static_cast<std::ptrdiff_t>(lo);
      ++lo;
      if (lo == hi) break;
      --hi;
      if ((*this)[hi].get() == child) return static_cast<std::ptrdiff_t>(hi);
    }
    return -1;
  }
  void clear() {
    // Children are destroyed in order, first to last, as a vector's clear does.
    items_.clear();
    head_ = 0;
  }

private:
  void Compact() {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }

  std::vector<Owned> items_;
  std::size_t head_ = 0;  // items_[0, head_) are free places left by children taken from the front
};

}  // namespace engine
