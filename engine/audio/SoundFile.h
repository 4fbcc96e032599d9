#pragma once
// SoundFile: decoded sound files (WAV: 8/16/24/32-bit PCM or 32-bit float; Ogg Vorbis) and WAV
// writing, for shipped sounds, the file-backed microphone and tests.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct SoundData {
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples = {};  // interleaved, -1 to 1
};

class SoundFile {
public:
  // Reads by content (RIFF/WAVE or OggS), not by name; null and a log line on failure.
  static std::optional<SoundData> Read(const std::string& path);
  static std::optional<SoundData> ReadWav(std::span<const std::uint8_t> bytes);
  static std::optional<SoundData> ReadOgg(std::span<const std::uint8_t> bytes);
  // 16-bit PCM WAV bytes.
  static std::vector<std::uint8_t> EncodeWav(const SoundData& sound);
};

}  // namespace engine
