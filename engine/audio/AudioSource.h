#pragma once
// AudioSource : Component. Plays a clip through the current audio output. With playOnEnable set
// (the default), enabling the component or activating its object plays the clip (a banner's
// sound); disabling or destroying it stops the sound.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
  explicit AudioSource(std::shared_ptr<const AudioClip> clip = nullptr, bool playOnEnable = true)
      : clip_(std::move(clip)), playOnEnable_(playOnEnable) {}

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool on) { playOnEnable_ = on; }

  // Starts the clip from its beginning (a playing one restarts); nothing without a clip.
  void Play();
  void Stop();
  bool isPlaying() const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnEnable_ = true;
  int voice_ = 0;
};

}  // namespace engine
