/*
 * Holds the settings of the standby and notification actions and the loop node's count, and
 * converts the two actions to and from saved records. Both compile to a timed wait; the
 * notification's message is not part of it but is shown by StateChanged when the tile's state is
 * announced.
 */
#include "statemachine/elements/ControlDataHolders.h"

#include "link/ZukiInterface.h"
#include "statemachine/elements/ActionRecords.h"
#include "ui/notifications/Notification.h"

namespace {

constexpr float kBannerSeconds = 2.0f;
constexpr double kNotificationSeconds = 1.0;

}  // namespace

// ---- standby

std::unique_ptr<ActionXml> WaitDataHolder::CreateActionXml() const {
  auto record = NewRecord<WaitActionXml>();
  record->time = time;
  return record;
}

void WaitDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<WaitActionXml>(xml)) time = r->time;
}

std::optional<StateMachine::ActionValue> WaitDataHolder::CompileAction() const {
  // With MaxSeconds at 60, a time of 60 gives a wait that ends, while 61 sets the flag for one
  // that does not end by itself.
  return StateMachine::act::Wait{static_cast<double>(time), time > MaxSeconds};
}

// ---- notification

void NotificationDataHolder::Start() {
  // The callback holds a bare this, so the subscription must end with the holder; OnDestroy resets
  // it.
  stateChanged_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t state) { StateChanged(state); });
}

void NotificationDataHolder::OnDestroy() { stateChanged_.Reset(); }

void NotificationDataHolder::StateChanged(std::uint8_t state) {
  const ::Action* tile = action();
  // Id 0 is ruled out separately, or an announced state 0 would match a tile that is in no state.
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

std::optional<StateMachine::ActionValue> NotificationDataHolder::CompileAction() const {
  return StateMachine::act::Wait{kNotificationSeconds, false};
}

// ---- loop count

void LoopDataHolder::SetCount(int count) {
  // The count is kept as given: 0 and -1 both show "∞", yet count() still tells them apart.
  count_ = count;
  counter = count <= 0 ? "∞" : std::to_string(count);
}
