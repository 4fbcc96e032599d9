#pragma once
// Stand-in audio compression for the plug-in backends until the engine's Ogg Vorbis
// encoder (engine/audio) lands: "SIMA", the sample count (u32, low byte first), then every
// 8th sample times 127 as a signed byte. The simulated robot accepts any bytes as a sound.
#include <cstdint>
#include <vector>

namespace engine {

std::vector<std::uint8_t> StandInCompressAudio(const std::vector<float>& samples);

}  // namespace engine
