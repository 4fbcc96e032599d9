#pragma once
// Registry<T>: the members of one kind a session keeps as they come and go, in no set order. A
// member joins once (joining again changes nothing) and leaves in constant time, the last one
// taking its place, so a screen of thousands of blocks closes in linear time. A member whose
// object went without leaving reads as gone and is passed over. Main thread.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace editor {

template <class T>
class Registry {
public:
  void Join(T& member) {
    if (auto at = at_.find(&member); at != at_.end()) {
      members_[at->second].second = engine::Ref<T>(&member);  // a new member where a gone one was
      return;
    }
    at_.emplace(&member, members_.size());
    members_.emplace_back(&member, engine::Ref<T>(&member));
  }
  void Leave(const T& member) {
    const auto at = at_.find(&member);
    if (at == at_.end()) return;
    const std::size_t i = at->second;
    at_.erase(at);
    if (i + 1 != members_.size()) {
      members_[i] = std::move(members_.back());
      at_[members_[i].first] = i;
    }
    members_.pop_back();
  }
  // The members alive now (one waiting for its destroy point included).
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(members_.size());
    for (const auto& [key, ref] : members_)
      if (T* t = ref.Get()) out.push_back(t);
    return out;
  }
  std::size_t size() const { return members_.size(); }

private:
  std::vector<std::pair<const T*, engine::Ref<T>>> members_;
  std::unordered_map<const T*, std::size_t> at_;
};

}  // namespace editor
