#pragma once
// ObjectPool: the memory game objects and components live in. A long program is a few hundred
// thousand of them, and every pass over its tree visits each one; from the general heap they lie
// scattered among strings and buffers, over more pages than the processor can keep mapped.
// Here they are cut in the order they are made from regions of their own (past the first few,
// backed by large pages where the system gives them), so the parts of one object and its neighbours in the tree lie
// side by side. A freed place goes to the next object of its size.
//
// Main thread only, like the rest of the scene. Sanitized builds take every object from the
// general heap, so that a use after free is still found.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ROBOKIT_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ROBOKIT_OBJECT_POOL 0
#endif
#endif
#ifndef ROBOKIT_OBJECT_POOL
#define ROBOKIT_OBJECT_POOL 1
#endif

namespace engine::detail {

class ObjectPool {
public:
  // Places are cut in steps of kGrain bytes; larger objects come from the general heap.
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 1024;

  // A place for an object of `bytes`; never null (throws std::bad_alloc as new does).
  static void* Take(std::size_t bytes);
  // Gives back what Take gave for the same `bytes`.
  static void Give(void* place, std::size_t bytes) noexcept;
};

}  // namespace engine::detail
