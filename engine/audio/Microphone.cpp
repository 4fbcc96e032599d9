/*
 * Moves samples from the installed backend into the clip of the one recording under way. All calls
 * share the single State(), and Pump does the copying, both from a frame hook and from the
 * queries, so the answers reflect what has been captured so far. Start opens the backend and only
 * then fills in the state; End pumps once more and closes it.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {

// The clip is shared with the caller of Start and stays here after the recording ends. scratch is
// kept between pumps to reuse its memory.
struct Recording {
  std::unique_ptr<MicrophoneBackend> backend;
  std::shared_ptr<AudioClip> clip;
  std::string device;
  bool recording = false;
  bool loop = false;
  int position = 0;
  std::vector<float> scratch;
};

Recording& State() {
  static Recording state;
  return state;
}

bool Matches(const Recording& r, const std::string& device) {
  return r.recording && (device.empty() || device == r.device);
}

// Stops the backend only if a recording is on, so calling it again does nothing.
void StopBackend(Recording& r) {
  if (r.recording && r.backend) r.backend->Stop();
  r.recording = false;
}

// Writes taken samples at the position; a full clip ends a recording that does not loop.
void Pump() {
  Recording& r = State();
  if (!r.recording || !r.backend) return;
  FrameDemand::Next();  // the samples come in while the frames run
  r.scratch.clear();
  r.backend->Take(r.scratch);
  std::span<const float> pending(r.scratch);
  const int capacity = r.clip->samples();
  while (!pending.empty()) {
    // With 8000 capacity, position 7900 and 300 samples pending, 100 fill the clip. The other 200
    // then go to the start when looping; otherwise the backend stops and they are dropped.
    if (r.position >= capacity) {
      if (!r.loop) {
        StopBackend(r);
        return;
      }
      r.position = 0;
    }
    const std::size_t n = std::min(pending.size(), static_cast<std::size_t>(capacity - r.position));
    r.clip->SetData(pending.first(n), r.position);
    r.position += static_cast<int>(n);
    pending = pending.subspan(n);
  }
}

}  // namespace

void Microphone::SetBackend(std::unique_ptr<MicrophoneBackend> backend) {
  Recording& r = State();
  // The old backend must be stopped while it is still held, before the assignment destroys it.
  StopBackend(r);
  r.backend = std::move(backend);
  r.clip.reset();
  r.position = 0;
}

std::vector<std::string> Microphone::Devices() {
  Recording& r = State();
  return r.backend ? r.backend->Devices() : std::vector<std::string>{};
}

bool Microphone::HasPermission() {
  Recording& r = State();
  return r.backend && r.backend->HasPermission();
}

void Microphone::RequestPermission(const std::function<void(bool)>& answer) {
  const bool granted = HasPermission();
  if (answer) answer(granted);
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSeconds, int frequency) {
  Recording& r = State();
  // An earlier recording ends even if this start fails below. It is not pumped first, so samples
  // still waiting in the backend do not reach its clip.
  StopBackend(r);
  if (!r.backend) {
    Log::Warning("Microphone: no capture device");
    return nullptr;
  }
  if (!r.backend->HasPermission()) {
    Log::Warning("Microphone: no permission to record");
    return nullptr;
  }
  // The clip is made before the device is opened, so a bad length or rate returns null without
  // leaving a device running.
  auto clip = AudioClip::Create("Microphone", lengthSeconds * frequency, 1, frequency);
  if (!clip) return nullptr;
  if (!r.backend->Begin(device, frequency)) {
    Log::Warning("Microphone: cannot open " + (device.empty() ? std::string("the default device") : device));
    return nullptr;
  }
  // Captured samples reach the clip once a frame from the first recording on.
  static Subscription hook = FrameLoop::AddHook(FramePhase::MainThreadQueue, [] { Pump(); });
  r.clip = clip;
  r.device = device;
  r.loop = loop;
  r.position = 0;
  r.recording = true;
  return clip;
}

void Microphone::End(const std::string& device) {
  Recording& r = State();
  if (!Matches(r, device)) return;
  // The last captured samples must be taken before the backend stops. This pump may itself end a
  // full recording, and then the stop below does nothing.
  Pump();
  StopBackend(r);
}

bool Microphone::IsRecording(const std::string& device) {
  // Pumping comes first because it can fill the clip and so change the answer.
  Pump();
  return Matches(State(), device);
}

int Microphone::GetPosition(const std::string& device) {
  Pump();
  const Recording& r = State();
  return (device.empty() || device == r.device) && r.clip ? r.position : 0;
}

void Microphone::Update() { Pump(); }

}  // namespace engine
