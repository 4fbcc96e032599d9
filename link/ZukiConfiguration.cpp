/*
 * Tallies set bits in one byte's window, clipped at bit 7: byte 0 = 0x35 gives 2 motors, 2 servos.
 */
#include "link/ZukiConfiguration.h"

int ZukiConfiguration::GetCount(const Bytes& config, int startByte, int startBit, int maxBits) {
  if (maxBits <= 0 || startByte < 0 || static_cast<std::size_t>(startByte) >= config.size()) return 0;
  int count = 0;
  for (int bit = startBit; bit < startBit + maxBits && bit < 8; ++bit)
    if (bit >= 0 && (config[static_cast<std::size_t>(startByte)] >> bit) & 1) ++count;
  return count;
}
