/*
 * Holds interleaved float samples in memory and copies ranges of them in and out. Both factories
 * go through the private constructor, so a clip always has positive sizes and rate. Offsets count
 * frames, while spans and the buffer count single values, so each copy first converts one to the
 * other.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(samples),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
  // Refusing zero here lets length() divide by the frequency and keeps the buffer from being
  // empty.
  if (samples <= 0 || channels <= 0 || frequency <= 0) {
    Log::Warning("AudioClip " + name + ": bad size " + std::to_string(samples) + "x" + std::to_string(channels) +
                 " at " + std::to_string(frequency) + " Hz");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), samples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  auto sound = SoundFile::Read(path);
  if (!sound || sound->samples.empty()) return nullptr;
  // Values divided by channels give frames: 10 stereo values make 5 frames.
  const int frames = static_cast<int>(sound->samples.size() / static_cast<std::size_t>(sound->channels));
  auto clip = Create(path, frames, sound->channels, sound->frequency);
  // The decoded samples replace the silent buffer Create made; both hold frames × channels values
  // because the readers deliver whole frames.
  if (clip) clip->data_ = std::move(sound->samples);
  return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples >= samples_) return false;
  // Frame 3 of a stereo clip starts at value 6. The offset check above keeps start below
  // data_.size(), so the subtraction that follows cannot wrap.
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  const std::size_t n = std::min(out.size(), data_.size() - start);
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
  // The rest of the caller's span is zeroed, so no old values remain in it when the clip ends
  // early.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples >= samples_) return false;
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // Data beyond the clip's end is cut off and the clip never grows; the result is still true.
  const std::size_t n = std::min(data.size(), data_.size() - start);
  std::copy_n(data.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

}  // namespace engine
