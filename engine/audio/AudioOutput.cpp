/*
 * Keeps the one audio output in use and provides a silent one that only does the bookkeeping of
 * voices. A headless voice is an entry with an end time on the unscaled clock; nothing removes it
 * when that time passes, so IsPlaying and PlayingCount drop ended voices when asked.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::unique_ptr<AudioOutput>& Slot() {
  static std::unique_ptr<AudioOutput> output = std::make_unique<HeadlessAudioOutput>();
  return output;
}
}  // namespace

AudioOutput& AudioOutput::Current() { return *Slot(); }

void AudioOutput::SetCurrent(std::unique_ptr<AudioOutput> output) {
  // Assigning destroys the old output, so references from Current() and voice ids must not be kept
  // across this call.
  Slot() = output ? std::move(output) : std::make_unique<HeadlessAudioOutput>();
}

int HeadlessAudioOutput::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->samples() == 0) return 0;
  Log::Debug("Audio (headless): play " + clip->name());
  // Ids count up from 1, which leaves 0 free to mean that no voice was started.
  const int id = nextId_++;
  // A 2.5 second clip started at 10 ends at 12.5.
  voices_[id] = {Time::UnscaledTime() + clip->length(), loop, std::clamp(volume, 0.0f, 1.0f)};
  return id;
}

bool HeadlessAudioOutput::IsPlaying(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  // Looping voices skip the time test and last until Stop.
  if (!it->second.loop && Time::UnscaledTime() >= it->second.endTime) {
    voices_.erase(it);
    return false;
  }
  return true;
}

void HeadlessAudioOutput::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

int HeadlessAudioOutput::PlayingCount() {
  std::erase_if(voices_, [](const auto& v) { return !v.second.loop && Time::UnscaledTime() >= v.second.endTime; });
  return static_cast<int>(voices_.size());
}

}  // namespace engine
