#pragma once
// AudioClip: a block of float samples (interleaved channels, -1 to 1) at a sample rate.
//
// Clips are shared by whoever plays or records them (std::shared_ptr). They are read and
// written on the main thread only: the microphone copies captured samples in when it is asked.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  // A silent clip of `samples` frames; null for non-positive sizes or rates.
  static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
  // Loads a WAV or Ogg Vorbis file; null and a log line when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  const std::string& name() const { return name_; }
  // Frames (samples per channel).
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Seconds.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  // Copies out.size() values starting at frame `offsetSamples`; values past the end read as 0.
  // False (and nothing copied) when the offset is outside the clip.
  bool GetData(std::span<float> out, int offsetSamples) const;
  // Writes data starting at frame `offsetSamples`; what would pass the end is dropped.
  bool SetData(std::span<const float> data, int offsetSamples);
  // All samples, interleaved.
  const std::vector<float>& Data() const { return data_; }

private:
  AudioClip(std::string name, int samples, int channels, int frequency);
  std::string name_;
  int samples_ = 0;
  int channels_ = 1;
  int frequency_ = 0;
  std::vector<float> data_;
};

}  // namespace engine
