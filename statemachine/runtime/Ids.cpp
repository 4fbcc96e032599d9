/*
 * Hands out one-byte ids from a rolling counter and counts the holds on each, so Next can pass
 * over ids still in use. The state is static, and the reset registered at the bottom puts it back
 * to zero.
 */
#include "statemachine/runtime/Ids.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"


namespace StateMachine {

int IdCounter::counter_ = 0;
bool IdCounter::warned_ = false;
std::array<std::uint16_t, 256> IdCounter::held_{};

// Does not hold the id it returns; the caller does that through Hold. With the counter at 254 and
// ids 254 and 255 held, step 2 wraps to 0, returns it and leaves the counter at 1.
int IdCounter::Next() {
  for (int step = 0; step < 256; ++step) {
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

void IdCounter::Hold(int id) { ++held_[static_cast<std::size_t>(id & 0xFF)]; }

void IdCounter::Release(int id) {
  auto& count = held_[static_cast<std::size_t>(id & 0xFF)];
  // The check keeps a surplus release from wrapping the unsigned count to 65535.
  if (count > 0) --count;
  if (count == 0) warned_ = false;
}

bool IdCounter::IsHeld(int id) { return held_[static_cast<std::size_t>(id & 0xFF)] != 0; }

int IdCounter::HeldCount() {
  int n = 0;
  for (auto c : held_) n += c != 0;
  return n;
}

int IdCounter::Peek() { return counter_; }

void IdCounter::ResetForTests() {
  counter_ = 0;
  warned_ = false;
  held_.fill(0);
}

}  // namespace StateMachine

namespace {
const engine::StaticState::Registrar kRegistered("statemachine.ids", [] { StateMachine::IdCounter::ResetForTests(); });
}  // namespace
