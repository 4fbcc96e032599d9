#pragma once
// The plug-in backends' "compressAudio": recorded samples (mono, 8,000 per second, as the
// user-sound panel records them) to an Ogg Vorbis stream, ready to be sent as a ".ogg" file.
#include <cstdint>
#include <vector>

namespace engine {

constexpr int kRecordingSampleRate = 8000;

std::vector<std::uint8_t> CompressRecordedAudio(const std::vector<float>& samples);

}  // namespace engine
