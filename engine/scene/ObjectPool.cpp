#include "engine/scene/ObjectPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace engine::detail {

namespace {

// Regions are as large as one large page, and aligned to it.
constexpr std::size_t kRegion = std::size_t{2} << 20;
// Regions asked to be large pages only from this many on: a process's first large pages can cost
// tens of milliseconds (the system makes room for them), which a start or a small screen must not
// pay; a long program's hundreds of thousands of objects gain most from them.
constexpr int kSmallPageRegions = 2;
constexpr std::size_t kClasses = ObjectPool::kLargest / ObjectPool::kGrain;

struct FreePlace {
  FreePlace* next;
};

struct Pool {
  FreePlace* free[kClasses] = {};
  char* next = nullptr;  // the current region's uncut rest
  char* end = nullptr;
  int regions = 0;
};

Pool& ThePool() {
  static Pool pool;  // trivially destructible: objects left at exit may still give places back
  return pool;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + ObjectPool::kGrain - 1) / ObjectPool::kGrain - 1; }

// A fresh region, or null when the system has none (the caller falls back to the heap).
char* NewRegion(int made) {
  void* mapped = ::mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  // Trimmed to an aligned region, so that the system can back it with one large page.
  auto* base = static_cast<char*>(mapped);
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base);
  char* aligned = base + ((kRegion - at % kRegion) % kRegion);
  if (aligned > base) ::munmap(base, static_cast<std::size_t>(aligned - base));
  if (char* tail = aligned + kRegion; tail < base + 2 * kRegion) ::munmap(tail, static_cast<std::size_t>(base + 2 * kRegion - tail));
#ifdef MADV_HUGEPAGE
  if (made >= kSmallPageRegions) ::madvise(aligned, kRegion, MADV_HUGEPAGE);  // a hint: without it, small pages
#else
  (void)made;
#endif
  return aligned;
}

}  // namespace

void* ObjectPool::Take(std::size_t bytes) {
  if (!ROBOKIT_OBJECT_POOL || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  Pool& p = ThePool();
  const std::size_t cls = ClassOf(bytes);
  if (FreePlace* f = p.free[cls]) {
    p.free[cls] = f->next;
    return f;
  }
  const std::size_t size = (cls + 1) * kGrain;
  if (static_cast<std::size_t>(p.end - p.next) < size) {
    // What is left of the old region stays uncut: less than the largest object.
    char* region = NewRegion(p.regions);
    if (!region) return ::operator new(bytes);
    ++p.regions;
    p.next = region;
    p.end = region + kRegion;
  }
  void* place = p.next;
  p.next += size;
  return place;
}

void ObjectPool::Give(void* place, std::size_t bytes) noexcept {
  if (!place) return;
  if (!ROBOKIT_OBJECT_POOL || bytes == 0 || bytes > kLargest) {
    ::operator delete(place);
    return;
  }
  Pool& p = ThePool();
  const std::size_t cls = ClassOf(bytes);
  auto* f = static_cast<FreePlace*>(place);
  f->next = p.free[cls];
  p.free[cls] = f;
}

}  // namespace engine::detail
