/*
 * Picks one-byte ids by scanning per-id hold counts from a rolling counter.
 */
#include "link/ActionIds.h"

#include <string>

#include "engine/core/Log.h"

int ActionIds::Next() {
  for (int step = 0; step < 256; ++step) {
    // With the counter at 254 and ids 254 and 255 held, step 2 gives 256 & 0xFF = 0 and the
    // counter becomes 1.
    const int id = (counter_ + step) & 0xFF;
    if (held_[static_cast<std::size_t>(id)] == 0) {
      counter_ = (id + 1) & 0xFF;
      return id;
    }
  }
  // More than 256 live objects: answers can no longer be told apart; keep rolling.
  const int id = counter_;
  counter_ = (counter_ + 1) & 0xFF;
  if (!warned_) engine::Log::Warning("All 256 action ids are in use: ids are shared from id " + std::to_string(id));
  warned_ = true;
  return id;
}

void ActionIds::Hold(int id) { ++held_[static_cast<std::size_t>(id & 0xFF)]; }

void ActionIds::Release(int id) {
  auto& count = held_[static_cast<std::size_t>(id & 0xFF)];
  // Stopping at 0 matters: the unsigned count would wrap to 65535 and keep the id held.
  if (count > 0) --count;
  if (count == 0) warned_ = false;
}

bool ActionIds::IsHeld(int id) const { return held_[static_cast<std::size_t>(id & 0xFF)] != 0; }

int ActionIds::HeldCount() const {
  int n = 0;
  for (auto c : held_) n += c != 0;
  return n;
}
