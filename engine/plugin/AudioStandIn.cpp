/*
 * Packs samples into a small tagged byte block, thinning them out without any audio coding.
 */
#include "engine/plugin/AudioStandIn.h"

#include "engine/core/Numeric.h"

namespace engine {

std::vector<std::uint8_t> StandInCompressAudio(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out{'S', 'I', 'M', 'A'};
  const auto count = static_cast<std::uint32_t>(samples.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (std::size_t i = 0; i < samples.size(); i += 8) {
    // Clamping first keeps the product within a signed byte: 2.0 becomes 1.0, then 127.
    const float v = Clamp(samples[i], -1.0f, 1.0f) * 127.0f;
    out.push_back(static_cast<std::uint8_t>(TruncToInt<std::int8_t>(v)));
  }
  return out;
}

}  // namespace engine
