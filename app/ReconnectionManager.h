#pragma once
// ReconnectionManager : engine::Component. Brings a lost robot back without the child's help: while
// enabled, a dropped link is announced, the last device is searched for and connected the moment
// it is heard, the connect handshake is sent again and a running state program restarted. When the
// robot stays away past the time-out the hub returns to its disconnected face; on another screen
// the search ends, the banner stays and a running program stops.
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

class VuDoziv;
class IRunningProgram;
class Notification;

class ReconnectionManager : public engine::Component {
public:
  static constexpr float DefaultTimeout = 20;  // seconds
  static constexpr const char* LostLinkMessage = "<b>Your robot was disconnected</b>\nMake sure the main block is ON.";
  static constexpr float LostLinkLifetime = 99999;  // seconds: the banner stays until closed or the state changes
  static constexpr float BackAgainLifetime = 2;      // seconds of the short "connected again"

  struct Def {
    // Optional: when set a lost link is announced with a banner (which shows no icon).
    engine::Template disconnectIcon;
  };
  ReconnectionManager() = default;
  explicit ReconnectionManager(Def def) : disconnectIcon(std::move(def.disconnectIcon)) {}
  engine::Template disconnectIcon;

  // Seconds a reconnection may take (the firmware update sets 99999 while its dialog is open).
  void SetTimeout(float seconds) { timeout = seconds; }

  bool reconnecting() const { return reconnecting_; }
  double deadline() const { return timeout_; }

  // Handlers of the plug-in's events.
  void StateChanged(int state);
  void CheckDevice(const std::string& identifier, const std::string& name, int rssi);
  void ReconnectionFinished();

protected:
  // Awake: the scene's editor and hub are looked up, the handlers subscribed.
  void Awake() override;
  // Disable: the hub has gone back to its list; a lost-link banner is no longer true.
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

private:
  IRunningProgram* workspace() const;
  void CloseLostLinkBanner();
  engine::Ref<Notification> lostLink_;  // the banner about the running loss, while it is shown
  engine::Ref<engine::Component> workspace_;  // the screen's state-machine editor, when it has one
  engine::Ref<VuDoziv> vuDoziv_;
  double timeout_ = 0;  // app clock, seconds: the deadline of the running reconnection
  float timeout = DefaultTimeout;
  bool reconnecting_ = false;
  int oldState_ = 0;
  engine::Subscription found_, ready_, state_;
};
