/*
 * Records a sound from the microphone, trims it and sends it to the robot as the slot's file.
 * Press drives the states: it asks for permission, Answered starts the clip, a second press or the
 * time limit in Update leads to StopAndSend, and Finished settles the outcome when the transfer
 * event names this file. While busy the slot stays fixed, because the file name is built from it.
 * Each state change raises onChanged, so fields that listeners read must be set before SetState.
 */
#include "statemachine/elements/RecordButton.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Microphone.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "link/FileTransfer.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace {

constexpr const char* kDevice = "";  // the default microphone

}  // namespace

void RecordButton::Awake() {
  // The event outlives no assumption about the button: the ref is resolved at each call, and a
  // button that is gone is skipped.
  finished_ = FileTransfer::TransferFinishedEvent.Subscribe([self = ref<RecordButton>()](const std::string& name, bool arrived) {
    if (RecordButton* b = self.Get()) b->Finished(name, arrived);
  });
}

void RecordButton::SetSlot(int slot) {
  if (busy()) return;
  slot_ = slot;
  // The range test comes before the shift, so a slot outside 0 to 7 counts as empty. With mask 5
  // (binary 101), slot 2 is Full and slot 1 is Empty.
  SetState(slot >= 0 && slot < 8 && ((ZukiInterface::userSounds() >> slot) & 1) ? State::Full : State::Empty);
}

float RecordButton::progress() const {
  if (state_ != State::Recording || waiting_) return 0;
  return std::clamp(static_cast<float>((engine::Time::FrameTime() - started_) / Seconds), 0.0f, 1.0f);
}

float RecordButton::Level() const {
  if (state_ != State::Recording || waiting_ || !clip_ || !engine::Microphone::IsRecording(kDevice)) return 0;
  constexpr int kWindow = 512;
  const int position = engine::Microphone::GetPosition(kDevice);
  const int channels = std::max(1, clip_->channels());
  std::vector<float> window(static_cast<std::size_t>(kWindow * channels));
  // The window ends at the current position; during the first 512 frames it starts at 0 instead.
  if (!clip_->GetData(window, std::max(0, position - kWindow))) return 0;
  float sum = 0;
  for (float v : window) sum += std::fabs(v);
  const float average = sum / static_cast<float>(window.size());
  // Every frame: the debug level only.
  engine::Log::Lazy(engine::LogLevel::Debug, [&](std::string& line) {
    line += "position=" + std::to_string(position) + " average=" + std::to_string(average);
  });
  return average;
}

void RecordButton::SetState(State state) {
  state_ = state;
  onChanged.Raise();
}

void RecordButton::Press() {
  switch (state_) {
    case State::Empty: {
      // Set before the state change and the request, so listeners see the wait and an answer given
      // at once is accepted.
      waiting_ = true;
      const int session = ++session_;
      SetState(State::Recording);
      engine::Microphone::RequestPermission([self = ref<RecordButton>(), session](bool granted) {
        RecordButton* b = self.Get();
        // An answer counts only for the recording that asked; after a newer press or OnDestroy the
        // session numbers differ.
        if (b && b->session_ == session && b->waiting_) b->Answered(granted);
      });
      break;
    }
    case State::Recording:
      if (!waiting_) StopAndSend();  // a press before the microphone records changes nothing
      break;
    case State::Transferring:
      break;  // only the transfer's end decides whether the robot has the sound
    case State::Full:
      ZukiInterface::PlayUserSound(slot_);
      break;
  }
}

void RecordButton::Answered(bool granted) {
  waiting_ = false;
  if (granted) clip_ = engine::Microphone::Start(kDevice, false, Seconds, Frequency);
  if (!granted || !clip_) {
    engine::Log::Info(granted ? "Recording: no microphone" : "Recording: no permission");
    SetState(State::Empty);
    return;
  }
  // Time runs from the microphone's start, not from the press, so a slow permission answer takes
  // nothing from the recording.
  started_ = engine::Time::FrameTime();
  onChanged.Raise();
}

void RecordButton::Update() {
  if (state_ == State::Recording && !waiting_) {
    onChanged.Raise();  // the progress
    engine::FrameDemand::Next();
    if (engine::Time::FrameTime() - started_ >= Seconds) StopAndSend();
  }
}

std::vector<float> RecordButton::Trimmed(const std::vector<float>& samples, int channels) {
  std::vector<float> mono;
  if (channels <= 1) {
    mono = samples;
  } else {
    // Averages each frame: a stereo pair 0.2 and 0.4 becomes 0.3. An incomplete last frame is
    // dropped.
    for (std::size_t i = 0; i + channels <= samples.size(); i += static_cast<std::size_t>(channels)) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += samples[i + static_cast<std::size_t>(c)];
      mono.push_back(sum / static_cast<float>(channels));
    }
  }
  auto loud = [](float v) { return std::fabs(v) >= Silence; };
  auto first = std::find_if(mono.begin(), mono.end(), loud);
  auto last = std::find_if(mono.rbegin(), mono.rend(), loud);
  // last.base() is one past the last loud sample. For 0, 0.1, 0, 0.2, 0 the result is 0.1, 0, 0.2;
  // a single loud sample gives nothing.
  if (first == mono.end() || first >= last.base() - 1) return {};
  return std::vector<float>(first, last.base());
}

void RecordButton::StopAndSend() {
  if (engine::Microphone::IsRecording(kDevice)) engine::Microphone::End(kDevice);
  std::vector<float> samples;
  if (clip_) {
    // Only what was recorded: the clip's tail past the stop is silence anyway and gets cut.
    samples = Trimmed(clip_->Data(), clip_->channels());
  }
  clip_.reset();
  // Must come before Send: Finished ignores results in any other state, even one raised during the
  // call.
  SetState(State::Transferring);
  FileTransfer::Send(FileName(), ZukiPlugin::CompressAudio(samples));
}

void RecordButton::Finished(const std::string& name, bool arrived) {
  if (state_ != State::Transferring || name != FileName()) return;
  if (!arrived) {
    engine::Log::Warning("Recording: " + name + " did not reach the robot");
    SetState(State::Empty);
    return;
  }
  SetState(State::Full);
  ZukiInterface::RequestUserSounds();  // the robot's own mask says what it stores
}

void RecordButton::Delete() {
  if (state_ != State::Full) return;
  ZukiInterface::DeleteSound(static_cast<std::uint8_t>(slot_));
  SetState(State::Empty);
}

void RecordButton::OnDestroy() {
  ++session_;
  // While permission is pending this button has not started the microphone, so it leaves it alone.
  if (state_ == State::Recording && !waiting_ && engine::Microphone::IsRecording(kDevice)) engine::Microphone::End(kDevice);
  finished_ = {};
}
