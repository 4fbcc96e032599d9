#pragma once
// RecordButton : engine::Component. The recording of one user sound into the robot's slot the
// panel shows: Empty -> (press; permission) Recording -> (press, or 5 s) Transferring -> Full
// when the robot has the file "N.ogg", or back to Empty when the transfer failed (a lost link).
// Presses are ignored until the microphone really records and while the file travels; a
// recording's answers and timers check that they belong to the recording under way.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class RecordButton : public engine::Component {
public:
  enum class State { Empty = 0, Recording = 1, Transferring = 2, Full = 3 };
  static constexpr int Seconds = 5;
  static constexpr int Frequency = 8000;
  static constexpr float Silence = 0.05f;  // quieter samples at either end are cut away

  // The slot this button records into; its state follows the robot's slot mask.
  void SetSlot(int slot);
  int slot() const { return slot_; }
  State state() const { return state_; }
  bool busy() const { return state_ == State::Recording || state_ == State::Transferring; }
  // Recording time passed, 0 to 1.
  float progress() const;
  bool waitingForPermission() const { return waiting_; }
  // The microphone's loudness now: the mean absolute value of its last 512 samples (0 when it
  // does not record).
  float Level() const;

  void Press();
  void Delete();

  // Frames mixed to one channel, then the quiet ends cut: from the first to the last sample of at
  // least Silence (nothing when there is no such pair).
  static std::vector<float> Trimmed(const std::vector<float>& samples, int channels);

  engine::Event<> onChanged;

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Answered(bool granted);
  void StopAndSend();
  void Finished(const std::string& name, bool arrived);
  void SetState(State state);
  std::string FileName() const { return std::to_string(slot_) + ".ogg"; }

  int slot_ = 0;
  State state_ = State::Empty;
  bool waiting_ = false;
  int session_ = 0;  // counts recordings; an answer of an earlier one changes nothing
  double started_ = 0;
  std::shared_ptr<engine::AudioClip> clip_;
  engine::Subscription finished_;
};
