#pragma once
// Roster<T>: the components of one kind that a session keeps as they come and go (each joins
// when it wakes and leaves when it is destroyed), in the order they came, so that a screen asks
// its session instead of searching the scene. A handle whose object went without its destroy
// hook reads as null and is passed over. Main thread.
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace editor {

template <class T>
class Roster {
public:
  void Join(T& member) { members_.push_back(engine::Ref<T>(&member)); }
  void Leave(const T& member) {
    std::erase_if(members_, [&member](const engine::Ref<T>& r) { return !r.Get() || r.Get() == &member; });
  }
  // The members alive now, in the order they came (one waiting for its destroy point included).
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(members_.size());
    for (const engine::Ref<T>& r : members_)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }
  // The first live member `pick` accepts, or null.
  template <class Pick>
  T* First(Pick pick) const {
    for (const engine::Ref<T>& r : members_)
      if (T* t = r.Get(); t && pick(*t)) return t;
    return nullptr;
  }

private:
  std::vector<engine::Ref<T>> members_;
};

}  // namespace editor
