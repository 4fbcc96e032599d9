/*
 * Encodes the samples as one channel at the fixed recording rate through VorbisEncoder.
 */
#include "engine/plugin/AudioCompression.h"

#include "engine/audio/VorbisEncoder.h"

namespace engine {

std::vector<std::uint8_t> CompressRecordedAudio(const std::vector<float>& samples) {
  return VorbisEncoder::Encode(samples, 1, kRecordingSampleRate);
}

}  // namespace engine
