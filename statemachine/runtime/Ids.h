#pragma once
// IdCounter: the one-byte ids of runtime actions and triggers, from one rolling counter shared by
// every machine for the life of the app. The robot answers an action or trigger by its id alone
// (0xC0 [id, status]), so an id still held by a live object is skipped: one answer never
// completes two live objects.
#include <array>
#include <cstdint>

namespace StateMachine {

class IdCounter {
public:
  // The next id from the counter (0 to 255, then 0 again), skipping ids that are held. When all 256
  // are held, the counter's own value is given; that is logged once until an id is free again.
  static int Next();
  // A live object holds its id from construction to disposal; holding is counted.
  static void Hold(int id);
  static void Release(int id);
  static bool IsHeld(int id);
  // Number of ids held now.
  static int HeldCount();
  // The counter value the next call starts from (tests).
  static int Peek();
  // Back to 0 with nothing held (tests only, when no runtime object is alive).
  static void ResetForTests();

private:
  static int counter_;
  static bool warned_;
  static std::array<std::uint16_t, 256> held_;
};

}  // namespace StateMachine
