#pragma once
// ActionIds: the one-byte ids of the runtime actions and triggers sent through one robot port, from
// one rolling counter the port keeps for its life. The robot answers an action or trigger by its id
// alone (0xC0 [id, status]), so an id still held by a live object is skipped: one answer never
// completes two live objects.
#include <array>
#include <cstdint>

class ActionIds {
public:
  // The next id from the counter (0 to 255, then 0 again), skipping ids that are held. When all 256
  // are held, the counter's own value is given; that is logged once until an id is free again.
  int Next();
  // A live object holds its id from construction to disposal; holding is counted.
  void Hold(int id);
  void Release(int id);
  bool IsHeld(int id) const;
  // Number of ids held now.
  int HeldCount() const;

private:
  int counter_ = 0;
  bool warned_ = false;
  std::array<std::uint16_t, 256> held_{};
};
