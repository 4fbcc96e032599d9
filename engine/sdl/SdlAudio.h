#pragma once
// SDL2 audio: microphone capture and clip playback for the desktop app. The app installs them
// at start (Microphone::SetBackend, AudioOutput::SetCurrent); tests use the headless ones. SDL's
// audio starts when a sound or the microphone is first used: probing the sound system costs the
// start-up several milliseconds.
#include <SDL.h>

#include <map>
#include <mutex>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Microphone.h"

namespace engine {

class SdlMicrophone : public MicrophoneBackend {
public:
  SdlMicrophone();
  ~SdlMicrophone() override;
  std::vector<std::string> Devices() override;
  bool Begin(const std::string& device, int frequency) override;
  void Take(std::vector<float>& out) override;
  void Stop() override;

private:
  static void OnCapture(void* self, Uint8* stream, int length);
  bool started_ = false;  // SDL's audio is started for this object
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::vector<float> captured_;  // filled on SDL's audio thread, taken on the main thread
};

class SdlAudioOutput : public AudioOutput {
public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) override;
  void SetVolume(int voice, float volume) override;

private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    float volume = 1;
    bool loop = false;
  };
  static void OnMix(void* self, Uint8* stream, int length);
  void Mix(float* out, int frames);
  bool Open();

  bool started_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
  int frequency_ = 48000;
  std::mutex mutex_;
  std::map<int, Voice> voices_;  // shared with SDL's audio thread
  int nextId_ = 1;
};

}  // namespace engine
