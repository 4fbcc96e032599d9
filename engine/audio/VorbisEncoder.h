#pragma once
// VorbisEncoder: float samples to an Ogg Vorbis stream in memory (the recorded sounds the robot
// stores as ".ogg" files).
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class VorbisEncoder {
public:
  // `samples` interleaved, -1 to 1 (others are clamped; NaN becomes 0). Zero samples give a valid
  // stream with headers and no audio. `quality` is libvorbis's VBR quality, -0.1 to 1.
  // Empty on bad arguments (channels < 1, rate < 1).
  static std::vector<std::uint8_t> Encode(std::span<const float> samples, int channels, int sampleRate,
                                          float quality = 0.4f);
};

}  // namespace engine
