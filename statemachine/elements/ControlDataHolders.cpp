#include "statemachine/elements/ControlDataHolders.h"

#include "engine/core/Time.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/ActionRecords.h"
#include "ui/notifications/Notification.h"

namespace {

constexpr float kBannerSeconds = 2.0f;
constexpr double kNotificationSeconds = 1.0;

// Done once the frame clock reaches `target` (never while it is negative).
bool DoneAt(double target, bool& done) {
  if (target < 0) return false;
  if (engine::Time::FrameTime() >= target) done = true;
  return done;
}

}  // namespace

// ---- standby

void WaitDataHolder::StateMachineAction::Reset() {
  const WaitDataHolder* holder = dh_.Get();
  const int seconds = holder ? holder->time : 0;
  target_ = seconds <= MaxSeconds ? engine::Time::FrameTime() + seconds : -1;
  Action::Reset();
}

bool WaitDataHolder::StateMachineAction::IsDone() { return DoneAt(target_, done_); }

std::unique_ptr<ActionXml> WaitDataHolder::CreateActionXml() const {
  auto record = NewRecord<WaitActionXml>();
  record->time = time;
  return record;
}

void WaitDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<WaitActionXml>(xml)) time = r->time;
}

std::unique_ptr<StateMachine::Action> WaitDataHolder::GetStateMachineAction() {
  return std::make_unique<StateMachineAction>(this);
}

// ---- notification

void NotificationDataHolder::StateMachineAction::Reset() {
  target_ = engine::Time::FrameTime() + kNotificationSeconds;
  Action::Reset();
}

bool NotificationDataHolder::StateMachineAction::IsDone() { return DoneAt(target_, done_); }

void NotificationDataHolder::Start() {
  stateChanged_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t state) { StateChanged(state); });
}

void NotificationDataHolder::OnDestroy() { stateChanged_.Reset(); }

void NotificationDataHolder::StateChanged(std::uint8_t state) {
  const ::Action* tile = action();
  if (!tile || tile->StateId() == 0 || tile->StateId() != state) return;
  if (NotificationManager* banners = NotificationManager::Instance()) banners->Notify(message, kBannerSeconds, false, {}, {});
}

std::unique_ptr<ActionXml> NotificationDataHolder::CreateActionXml() const {
  auto record = NewRecord<NotificationActionXml>(0);
  record->message = message;
  return record;
}

// The record's index is not taken: a notification addresses no module.
void NotificationDataHolder::ReadActionXml(const ActionXml& xml) {
  if (const auto* r = As<NotificationActionXml>(xml)) message = r->message;
}

std::unique_ptr<StateMachine::Action> NotificationDataHolder::GetStateMachineAction() {
  return std::make_unique<StateMachineAction>();
}

// ---- loop count

void LoopDataHolder::SetCount(int count) {
  count_ = count;
  counter = count <= 0 ? "∞" : std::to_string(count);
}
