/*
 * Microphone samples and playing clips pass between the app's calls and SDL's audio thread, and a
 * mutex in each class guards what the two share. Begin opens a recording device whose callback
 * appends samples until Take moves them out. Play opens the output on first use and adds a voice,
 * which the mixing callback advances and drops at its end. Destructors close the device before
 * giving SDL's audio back.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine {

namespace {
// Starts SDL's audio once for its holder (`started`); false when it cannot start.
bool StartAudio(bool& started) {
  // A failed start leaves the flag false, so a later call can try again and the destructor has
  // nothing to give back.
  if (!started) started = SdlSubsystems::Init(SDL_INIT_AUDIO);
  return started;
}
}  // namespace

SdlMicrophone::SdlMicrophone() = default;

SdlMicrophone::~SdlMicrophone() {
  Stop();
  if (started_) SdlSubsystems::Quit(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() {
  std::vector<std::string> names;
  if (!StartAudio(started_)) return names;
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
  return names;
}

bool SdlMicrophone::Begin(const std::string& device, int frequency) {
  Stop();
  if (!StartAudio(started_)) {
    Log::Warning(std::string("SDL capture: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlMicrophone::OnCapture;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to exactly the rate and format asked for.
  device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("SDL capture: ") + SDL_GetError());
    return false;
  }
  {
    // Stop has closed the earlier device and the new one is still paused, so this drops the last
    // recording's samples and none of the new one's.
    std::lock_guard lock(mutex_);
    captured_.clear();
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlMicrophone::OnCapture(void* self, Uint8* stream, int length) {
  auto* mic = static_cast<SdlMicrophone*>(self);
  const auto* samples = reinterpret_cast<const float*>(stream);
  std::lock_guard lock(mic->mutex_);
  mic->captured_.insert(mic->captured_.end(), samples, samples + length / static_cast<int>(sizeof(float)));
}

void SdlMicrophone::Take(std::vector<float>& out) {
  std::lock_guard lock(mutex_);
  out.insert(out.end(), captured_.begin(), captured_.end());
  captured_.clear();
}

void SdlMicrophone::Stop() {
  // Closing waits for a running callback, which takes mutex_, so the lock must not be held here.
  // Samples already captured stay for Take until the next Begin.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (started_) SdlSubsystems::Quit(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  if (!StartAudio(started_)) {
    failed_ = true;  // said once; sounds are then silent
    Log::Warning(std::string("SDL audio output: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = frequency_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::OnMix;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    failed_ = true;  // said once; sounds are then silent
    Log::Warning(std::string("SDL audio output: ") + SDL_GetError());
    return false;
  }
  // The device may run at another rate, say 44100 instead of 48000. The rate is stored before the
  // device is unpaused, because Mix divides by it on the audio thread.
  frequency_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

int SdlAudioOutput::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // Ids count from 1, so 0 means that nothing plays. An empty clip is turned away before it can
  // start the audio device.
  if (!clip || clip->samples() == 0 || !Open()) return 0;
  std::lock_guard lock(mutex_);
  const int id = nextId_++;
  voices_[id] = {std::move(clip), 0.0, std::clamp(volume, 0.0f, 1.0f), loop};
  return id;
}

void SdlAudioOutput::Stop(int voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) {
  std::lock_guard lock(mutex_);
  return voices_.count(voice) != 0;
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioOutput::OnMix(void* self, Uint8* stream, int length) {
  // Mix adds to what the buffer holds, so it has to begin as silence.
  std::memset(stream, 0, static_cast<size_t>(length));
  static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * 2));
}

void SdlAudioOutput::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const AudioClip& clip = *v.clip;
    const auto& data = clip.Data();
    const int channels = clip.channels();
    // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz device steps by 0.5, so each of
    // its frames is used twice.
    const double step = static_cast<double>(clip.frequency()) / frequency_;
    bool ended = false;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= clip.samples()) {
        if (!v.loop) {
          ended = true;
          break;
        }
        // Subtracting keeps the fraction: in a looping clip of 100 frames, position 100.5 becomes
        // 0.5 rather than 0.
        v.position -= clip.samples();
      }
      const auto frame = static_cast<std::size_t>(v.position);
      const float left = data[frame * static_cast<std::size_t>(channels)];
      const float right = channels > 1 ? data[frame * static_cast<std::size_t>(channels) + 1] : left;
      out[2 * f] = std::clamp(out[2 * f] + left * v.volume, -1.0f, 1.0f);
      out[2 * f + 1] = std::clamp(out[2 * f + 1] + right * v.volume, -1.0f, 1.0f);
      v.position += step;
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace engine
