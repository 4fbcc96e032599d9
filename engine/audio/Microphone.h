#pragma once
// Microphone: records the default (or a named) capture device into an AudioClip.
//
// One recording at a time, mono. Captured samples are copied into the clip on the main thread
// whenever the microphone is asked anything and once a frame (Update), so a reader that asks
// GetPosition first sees every sample up to that position. Without a backend nothing records.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where the samples come from: SDL capture (engine/sdl), a sound file (FileMicrophone), tests.
class MicrophoneBackend {
public:
  virtual ~MicrophoneBackend() = default;
  virtual std::vector<std::string> Devices() = 0;
  // Whether the user allows recording (desktop backends: always).
  virtual bool HasPermission() { return true; }
  // Opens `device` ("" for the default) delivering mono samples at `frequency`; false when it cannot.
  virtual bool Begin(const std::string& device, int frequency) = 0;
  // Appends the samples captured since the last call.
  virtual void Take(std::vector<float>& out) = 0;
  virtual void Stop() = 0;
};

class Microphone {
public:
  // Replaces the backend (the app installs SDL's, tests a file); null leaves none. Ends a recording.
  static void SetBackend(std::unique_ptr<MicrophoneBackend> backend);
  static std::vector<std::string> Devices();

  static bool HasPermission();
  // Asks for permission and calls `answer` with the result (at once on the desktop).
  static void RequestPermission(const std::function<void(bool granted)>& answer);

  // Starts recording into a new mono clip of lengthSeconds × frequency samples, ending any
  // recording under way. Without loop the recording stops once the clip is full; with loop it
  // wraps to the start. Null (and a log line) when there is no microphone or no permission.
  static std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSeconds, int frequency);
  // Stops recording; the clip keeps what was recorded.
  static void End(const std::string& device);
  // `device` empty matches whatever device records.
  static bool IsRecording(const std::string& device);
  // The clip position the next sample goes to (samples), 0 when nothing records.
  static int GetPosition(const std::string& device);

  // Copies captured samples into the clip; the frame loop calls it once a frame.
  static void Update();
};

}  // namespace engine
