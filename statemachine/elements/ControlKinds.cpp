// The control kinds: "standby", "notification", "signal" and "photo"; and the loop node's count.
#include "engine/core/Event.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/ControlDataHolders.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/KindHolder.h"
#include "statemachine/elements/LoopPanel.h"
#include "ui/notifications/Notification.h"

namespace {

constexpr float kBannerSeconds = 2.0f;
constexpr double kNotificationSeconds = 1.0;

// The standby and notification actions move nothing: they are decided in the app on the frame
// clock.
struct WaitFields {
  int time = 0;  // seconds
  void Visit(XmlFieldVisitor& v);
};
using WaitActionXml = KindRecord<ActionXml, WaitFields, "WaitActionXml">;

struct NotificationFields {
  std::string message;
  void Visit(XmlFieldVisitor& v);
};
using NotificationActionXml = KindRecord<ActionXml, NotificationFields, "NotificationActionXml">;

class WaitDataHolder : public KindHolder<WaitActionXml> {
public:
  static constexpr int MaxSeconds = 60;  // a longer standby never ends by itself

  WaitDataHolder() { time = 30; }

  // act::Wait: done `time` seconds of frame time after its state was entered; never above MaxSeconds.
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};

// A notification addresses no module: its record carries no element number.
class NotificationDataHolder : public KindHolder<NotificationActionXml, KindIndex{.written = false, .reads = false}> {
public:
  // Shows the banner (2 s, no close cross) through the screen's notification manager when the
  // state that holds the tile is announced, by the runtime or by the robot's own current-state
  // report; a tile in no state shows nothing.
  void StateChanged(std::uint8_t state);

  // act::Wait: done one second after its state was entered.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  // Start: listens to current-state announcements until the holder is destroyed.
  void Start() override;
  void OnDestroy() override;

private:
  engine::Subscription stateChanged_;
};

}  // namespace

// ---- standby

void WaitFields::Visit(XmlFieldVisitor& v) { v.Field("time", time); }

std::optional<StateMachine::ActionValue> WaitDataHolder::CompileAction() const {
  return StateMachine::act::Wait{static_cast<double>(time), time > MaxSeconds};
}

// ---- notification

void NotificationFields::Visit(XmlFieldVisitor& v) { v.Field("message", message); }

void NotificationDataHolder::Start() {
  stateChanged_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t state) { StateChanged(state); });
}

void NotificationDataHolder::OnDestroy() { stateChanged_.Reset(); }

void NotificationDataHolder::StateChanged(std::uint8_t state) {
  const ::Action* tile = action();
  if (!tile || tile->StateId() == 0 || tile->StateId() != state) return;
  if (NotificationManager* banners = NotificationManager::Instance()) banners->Notify(message, kBannerSeconds, false, {}, {});
}

std::optional<StateMachine::ActionValue> NotificationDataHolder::CompileAction() const {
  return StateMachine::act::Wait{kNotificationSeconds, false};
}

// ---- loop count

void LoopDataHolder::SetCount(int count) {
  count_ = count;
  counter = count <= 0 ? "∞" : std::to_string(count);
}

// ---- panels

namespace {

using namespace fields;

PanelForm StandbyPanel() {
  return {.titleKey = "kind.action.standby",
          .fields = {Slider<WaitDataHolder>("slider", "settings.time", 0, 61, [](WaitDataHolder& h) { return h.time; },
                                            [](WaitDataHolder& h, int v) { h.time = v; }, Unit("settings.unit.seconds", WaitDataHolder::MaxSeconds))}};
}

PanelForm NotificationPanel() {
  return {.titleKey = "kind.action.notification",
          .fields = {Text<NotificationDataHolder>("input", "settings.message", 60, &NotificationDataHolder::message)}};
}

}  // namespace

const PanelForm& LoopPanelForm() {
  static const PanelForm form{
      .titleKey = "settings.loop",
      .fields = {Slider<LoopDataHolder>("slider", "settings.repeat", 1, 11, [](LoopDataHolder& h) { return h.count() <= 0 ? 11 : h.count(); },
                                        [](LoopDataHolder& h, int v) { h.SetCount(v <= 10 ? v : -1); }, Endless(10))}};
  return form;
}

// ---- rows

namespace {
// "signal": nothing of its own; the base record, no runtime action.
class SignalDataHolder : public DataHolder {};
}  // namespace

// "photo" has a tile and a key but no behaviour of its own: the base holder saves it.
std::vector<KindEntry> smkinds::ControlKinds() {
  constexpr auto Specials = DockGroup::Specials;
  return {
      ActionKind<WaitDataHolder>({.key = "standby", .sprite = "dial", .textKey = "kind.action.standby", .kind = kit::Kind::Time, .dock = Specials, .form = StandbyPanel()}),
      ActionKind<NotificationDataHolder>({.key = "notification", .sprite = "pill", .textKey = "kind.action.notification",
                                          .kind = kit::Kind::Control, .dock = Specials, .form = NotificationPanel()}),
      ActionKind<SignalDataHolder>({.key = "signal", .sprite = "module_ir", .textKey = "kind.action.signal", .kind = kit::Kind::Control,
                                    .module = ModuleType::Ir, .dock = Specials}),
      ActionKind<DataHolder>({.key = "photo", .sprite = "action_camera", .textKey = "kind.action.photo", .kind = kit::Kind::Control,
                              .module = ModuleType::Camera, .dock = Specials}),
  };
}
