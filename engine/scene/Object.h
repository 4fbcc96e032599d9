#pragma once
// Object: the base of everything that lives in the scene (game objects and components).
//
// Each object has a unique non-zero id, never reused within a run, and a handle slot with a
// generation. The scene releases the handle once the object's destroy hooks ran; the slot may then
// be reused by a new object under a new generation, so an old Ref<T> never aliases the newcomer.
// Header-only so that libraries below the scene (tweens) can check liveness without linking it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/scene/ObjectPool.h"

namespace engine {

namespace detail {
// Current generation of every handle slot (main thread only).
struct HandleTable {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> freeSlots;

  std::uint32_t Acquire() {
    if (!freeSlots.empty()) {
      std::uint32_t slot = freeSlots.back();
      freeSlots.pop_back();
      return slot;
    }
    generations.push_back(1);  // generation 0 is never live, so a default handle resolves to nothing
    return static_cast<std::uint32_t>(generations.size() - 1);
  }
  void Release(std::uint32_t slot) {
    ++generations[slot];
    if (generations[slot] == 0) generations[slot] = 1;
    freeSlots.push_back(slot);
  }
  bool Live(std::uint32_t slot, std::uint32_t generation) const {
    return slot < generations.size() && generations[slot] == generation;
  }
};
inline HandleTable& Handles() {
  // Never destroyed: objects still alive at exit release their slots from their destructors.
  static HandleTable* table = new HandleTable;
  return *table;
}
inline std::uint64_t NextObjectId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace detail

class Object {
public:
  Object() : id_(detail::NextObjectId()), slot_(detail::Handles().Acquire()) {
    generation_ = detail::Handles().generations[slot_];
  }
  virtual ~Object() { ReleaseHandle(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components live in the scene's pool (ObjectPool.h); over-aligned types in the heap.
  static void* operator new(std::size_t bytes) { return detail::ObjectPool::Take(bytes); }
  static void operator delete(void* place, std::size_t bytes) noexcept { detail::ObjectPool::Give(place, bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* place, std::size_t, std::align_val_t align) noexcept { ::operator delete(place, align); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

  // Unique, non-zero, never reused within a run.
  std::uint64_t id() const { return id_; }
  // False once the scene ran this object's destroy hooks (handles to it read as null).
  bool HandleLive() const { return !released_; }

  std::uint32_t handleSlot() const { return slot_; }
  std::uint32_t handleGeneration() const { return generation_; }

  // Scene only: turns every handle to this object null. Idempotent.
  void ReleaseHandle() {
    if (released_) return;
    released_ = true;
    detail::Handles().Release(slot_);
  }

private:
  std::uint64_t id_;
  std::uint32_t slot_;
  std::uint32_t generation_ = 0;
  bool released_ = false;
};

}  // namespace engine
