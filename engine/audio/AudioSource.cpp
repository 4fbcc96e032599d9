/*
 * Ties a component's enabled state to one voice of the current output, with voice_ at 0 while it
 * holds none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) AudioOutput::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // Stopping first ends the previous voice, whose id would otherwise be overwritten and could no
  // longer be stopped; without a clip, voice_ stays 0.
  Stop();
  if (clip_) voice_ = AudioOutput::Current().Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  if (voice_ != 0) AudioOutput::Current().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioOutput::Current().IsPlaying(voice_); }

void AudioSource::OnEnable() {
  if (playOnEnable_) Play();
}

// Also runs before destroy, so a destroyed source never keeps sounding.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
