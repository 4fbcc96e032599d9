#pragma once
// SdlMemory: SDL's allocations through functions of ours, so that its few large blocks (the
// window's picture: a whole screen's pixels, which SDL clears as it makes it) sit on 2 MB pages.
// Clearing 9 MB first touched in 4 KB pages costs a couple of thousand page faults on the way to
// the first picture; in 2 MB pages it costs five. Everything smaller goes to malloc as before.
#include <cstddef>

namespace engine::SdlMemory {

// Hands SDL our functions; before SDL's first call (blocks SDL took from malloc before are still
// freed right). Once per process; later calls do nothing.
void Install();

// Blocks at least this large (a phone's or a tablet's screen of pixels, not a picture on it) are
// mapped on their own, aligned to and advised for 2 MB pages.
inline constexpr std::size_t kLargeBlock = std::size_t{8} << 20;

}  // namespace engine::SdlMemory
