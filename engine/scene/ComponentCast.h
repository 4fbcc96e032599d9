#pragma once
// ComponentCast<T>(c): dynamic_cast<T*>(c), remembered for each concrete type. A screen looks its
// parts up by type thousands of times while it is built, and a dynamic_cast that fails compares
// type names letter by letter; whether a concrete type is a T, and where its T part lies, never
// changes.
//
// What is remembered sits in a small table per T (and type cast from) of lock-free slots (any thread may look up; two
// threads that add the same type add the same answer). Neither thread-local storage nor a lock:
// the first thread-local object with a destructor in each thread waits for any library being
// opened at the time. A full table just casts.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {
inline constexpr std::size_t kCastSlots = 128;
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;  // the type is no T
// Per T and per static type cast from: the T part's distance is kept from that type's address.
template <class T, class From>
struct CastTable {
  static inline std::atomic<const std::type_info*> types[kCastSlots]{};
  static inline std::atomic<std::ptrdiff_t> offsets[kCastSlots]{};
};
// Marks a slot a thread is filling in (never read as a type).
inline const std::type_info* FillingSlot() {
  static const char mark = 0;
  return reinterpret_cast<const std::type_info*>(&mark);
}
}  // namespace detail

template <class T, class From>
T* ComponentCast(From* object) {
  if (!object) return nullptr;
  using Table = detail::CastTable<T, std::remove_cv_t<From>>;
  auto* target = const_cast<std::remove_const_t<From>*>(object);
  const std::type_info* type = &typeid(*object);
  auto* bytes = reinterpret_cast<char*>(target);
  auto known = [&](std::size_t slot) {
    const std::ptrdiff_t offset = Table::offsets[slot].load(std::memory_order_relaxed);
    return offset == detail::kNotA ? nullptr : reinterpret_cast<T*>(bytes + offset);
  };
  const std::size_t home = (reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::kCastSlots;
  for (std::size_t probe = 0; probe < detail::kCastSlots; ++probe) {
    const std::size_t slot = (home + probe) % detail::kCastSlots;
    const std::type_info* seen = Table::types[slot].load(std::memory_order_acquire);
    if (seen == nullptr) {
      // Claimed first, then filled in: a slot names its type only once its answer is there.
      if (!Table::types[slot].compare_exchange_strong(seen, detail::FillingSlot(), std::memory_order_acq_rel)) {
        if (seen == type) return known(slot);
        if (seen == detail::FillingSlot()) break;
        continue;
      }
      T* cast = dynamic_cast<T*>(target);
      Table::offsets[slot].store(cast ? reinterpret_cast<const char*>(cast) - bytes : detail::kNotA, std::memory_order_relaxed);
      Table::types[slot].store(type, std::memory_order_release);
      return cast;
    }
    if (seen == type) return known(slot);
    if (seen == detail::FillingSlot()) break;  // another thread is answering: no waiting for it
  }
  return dynamic_cast<T*>(target);
}

}  // namespace engine
