#pragma once
// AudioOutput: plays clips. The app installs SDL's output (engine/sdl); until then, and in tests,
// a headless output keeps time with the frame clock: a voice plays for its clip's length.
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // Starts a voice; returns its id (never 0), or 0 when the clip is null or empty.
  virtual int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) = 0;
  // 0 (silent) to 1.
  virtual void SetVolume(int voice, float volume) = 0;

  // The output in use (headless unless the app set another); main thread.
  static AudioOutput& Current();
  // Replaces it; null restores a headless one. Voices of the old output end.
  static void SetCurrent(std::unique_ptr<AudioOutput> output);
};

class HeadlessAudioOutput : public AudioOutput {
public:
  int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) override;
  void SetVolume(int voice, float volume) override;
  // Voices started and not ended (tests).
  int PlayingCount();

private:
  struct Voice {
    double endTime = 0;  // unscaled seconds; ignored when looping
    bool loop = false;
    float volume = 1;
  };
  std::map<int, Voice> voices_;
  int nextId_ = 1;
};

}  // namespace engine
