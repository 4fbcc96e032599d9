#include "engine/sdl/SdlMemory.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine::SdlMemory {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Mapped {
  void* at;
  std::size_t length;
};

struct Registry {
  std::mutex mutex;
  std::vector<Mapped> blocks;  // few: the window's pictures
};

Registry& Blocks() {
  static Registry* registry = new Registry;  // never destroyed: SDL frees after static destruction
  return *registry;
}

// A block of its own, its start and length whole 2 MB pages; null when the kernel refuses.
void* MapLarge(std::size_t size) {
  if (size > SIZE_MAX / 2) return nullptr;
  const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + kHugePage, alignedEnd = aligned + length;
  if (end > alignedEnd) ::munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, length, MADV_HUGEPAGE);  // advice only: without it the block still works
  Registry& r = Blocks();
  std::lock_guard lock(r.mutex);
  r.blocks.push_back({block, length});
  return block;
}

// The mapped length of a block of ours; 0 for one from malloc.
std::size_t Forget(void* p, bool remove) {
  Registry& r = Blocks();
  std::lock_guard lock(r.mutex);
  auto it = std::find_if(r.blocks.begin(), r.blocks.end(), [p](const Mapped& m) { return m.at == p; });
  if (it == r.blocks.end()) return 0;
  const std::size_t length = it->length;
  if (remove) r.blocks.erase(it);
  return length;
}

void Free(void* p) {
  if (!p) return;
  if (const std::size_t length = Forget(p, true)) ::munmap(p, length);
  else std::free(p);
}

void* Malloc(std::size_t size) {
  if (size >= kLargeBlock)
    if (void* p = MapLarge(size)) return p;
  return std::malloc(size);
}

void* Calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  if (count * size >= kLargeBlock)
    if (void* p = MapLarge(count * size)) return p;  // fresh pages read as zeros
  return std::calloc(count, size);
}

void* Realloc(void* p, std::size_t size) {
  if (!p) return Malloc(size);
  const std::size_t mine = Forget(p, false);
  if (!mine && size < kLargeBlock) return std::realloc(p, size);
  if (mine && size <= mine) return p;
  void* moved = Malloc(size);
  if (!moved) return nullptr;
  std::memcpy(moved, p, std::min(size, mine ? mine : ::malloc_usable_size(p)));
  Free(p);
  return moved;
}

}  // namespace

void Install() {
  static const bool installed = [] {
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
    return true;
  }();
  (void)installed;
}

}  // namespace engine::SdlMemory
