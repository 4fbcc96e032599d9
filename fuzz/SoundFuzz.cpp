// Sound files: the input read as WAV and as Ogg Vorbis; a sound that reads is written as WAV.
#include <span>

#include "FuzzSupport.h"
#include "engine/audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const std::span<const std::uint8_t> bytes(data, size);
  for (auto sound : {engine::SoundFile::ReadWav(bytes), engine::SoundFile::ReadOgg(bytes)})
    if (sound) engine::SoundFile::EncodeWav(*sound);
  return 0;
}
