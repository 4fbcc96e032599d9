#pragma once
// editor::Parts: the parts a session keeps for its screen (its run, a tool's gesture, the looks
// its tiles are dressed in), one of each type, each made on its first use and gone with the
// session, the last made first. The session's own file names none of them: a part is made and
// destroyed by the code of the file that asks for it, so the parts (which know the session) are
// the only side that includes the other. Main thread.
#include <memory>
#include <vector>

namespace editor {

class Parts {
public:
  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    while (!parts_.empty()) parts_.pop_back();
  }

  // The part of type T (default-made on the first call).
  template <class T>
  T& Get() const {
    for (const Part& p : parts_)
      if (p.type == &kType<T>) return *static_cast<T*>(p.object.get());
    parts_.push_back({&kType<T>, Owned(new T(), [](void* o) { delete static_cast<T*>(o); })});
    return *static_cast<T*>(parts_.back().object.get());
  }

  // How many parts have been made so far.
  std::size_t size() const { return parts_.size(); }

private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  struct Part {
    const void* type;
    Owned object;
  };
  // One address per part type: the key a part is found by.
  template <class T>
  static constexpr char kType = 0;

  mutable std::vector<Part> parts_;
};

}  // namespace editor
