#pragma once
// FileMicrophone: a microphone stand-in that "hears" a sound file, in step with the frame clock
// (engine::Time's unscaled time), so recordings are the same on every run. The file is mixed to
// mono and resampled to the rate asked for; after its end it hears silence.
#include <string>

#include "engine/audio/Microphone.h"
#include "engine/audio/SoundFile.h"

namespace engine {

class FileMicrophone : public MicrophoneBackend {
public:
  explicit FileMicrophone(SoundData sound, std::string deviceName = "File microphone");
  // Reads the file now; a missing or unreadable file hears silence (and logs).
  static std::unique_ptr<FileMicrophone> FromFile(const std::string& path);

  // Tests play a refusing user.
  void SetPermission(bool granted) { permission_ = granted; }

  std::vector<std::string> Devices() override { return {deviceName_}; }
  bool HasPermission() override { return permission_; }
  bool Begin(const std::string& device, int frequency) override;
  void Take(std::vector<float>& out) override;
  void Stop() override { running_ = false; }

private:
  SoundData sound_;
  std::string deviceName_;
  bool permission_ = true;
  bool running_ = false;
  int frequency_ = 0;
  double startTime_ = 0;
  long long delivered_ = 0;
  // The file's value at output sample i (mono, resampled), 0 past the end.
  float At(long long i) const;
};

}  // namespace engine
