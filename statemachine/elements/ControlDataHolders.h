#pragma once
// Holders of the control kinds, which move nothing: "standby" waits, "notification" shows a
// banner when its state is entered; and the loop node's repeat count. ("signal" only marks a
// state: ControlKinds.cpp keeps its holder.)
// The standby and notification actions are decided in the app on the frame clock. Defined in
// ControlKinds.cpp.
#include <string>

#include "engine/core/Event.h"
#include "statemachine/elements/KindHolder.h"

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

// The repeat count of a loop node: passes through its members per entry (0 or less: endless).
// Saved with the loop's state record as the optional attribute CountAttribute (default 1).
class LoopDataHolder : public DataHolder {
public:
  static constexpr const char* CountAttribute = "count";

  LoopDataHolder() { SetCount(1); }
  int count() const { return count_; }
  // Also sets the node's text: "∞" for 0 or less, else the number.
  void SetCount(int count);
  std::string counter;

private:
  int count_ = 1;
};
