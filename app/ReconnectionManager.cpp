#include "app/ReconnectionManager.h"

#include "app/ConnectionManager.h"
#include "app/VuDoziv.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "link/IRunningProgram.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Text.h"
#include "ui/notifications/Notification.h"

IRunningProgram* ReconnectionManager::workspace() const { return dynamic_cast<IRunningProgram*>(workspace_.Get()); }

void ReconnectionManager::Awake() {
  if (auto* editor = engine::Scene::FindObjectOfType<IRunningProgram>(true))
    workspace_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(editor));
  if (auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true)) vuDoziv_ = hub->ref<VuDoziv>();
  found_ = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
      [this](const std::string& id, const std::string& name, int rssi) { CheckDevice(id, name, rssi); });
  ready_ = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([this] { ReconnectionFinished(); });
  state_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int state) { StateChanged(state); });
  engine::Log::Info("connected to: " + ZukiPlugin::LastDevice());
  oldState_ = ZukiPlugin::ConnectionState();
}

void ReconnectionManager::OnDestroy() {
  found_ = {};
  ready_ = {};
  state_ = {};
}

void ReconnectionManager::StateChanged(int state) {
  if (state == ZukiPlugin::StateDisconnected && isActiveAndEnabled()) {
    // A failed attempt (1 then 0) only restarts the search; the child was told once already.
    if (oldState_ == ZukiPlugin::StateConnected && disconnectIcon)
      if (auto* banners = NotificationManager::Instance())
        lostLink_ = banners->Notify(kit::Text::Key("banner.lost_link"), LostLinkLifetime, true, {}, {});
    engine::Log::Info("trying to reconnect");
    reconnecting_ = true;
    timeout_ = engine::Time::FrameTime() + timeout;
    ZukiPlugin::StartScan();
  }
  oldState_ = state;
}

void ReconnectionManager::CheckDevice(const std::string& identifier, const std::string&, int) {
  if (!isActiveAndEnabled()) return;
  engine::Log::Info("found: " + identifier);
  if (identifier != ZukiPlugin::LastDevice()) return;
  ZukiPlugin::StopScan();
  ZukiPlugin::ConnectDevice(identifier);
}

void ReconnectionManager::ReconnectionFinished() {
  if (!reconnecting_) return;
  reconnecting_ = false;
  engine::Log::Info("reconnected!");
  // A reconnection that was pending when the hub switched this component off ends here without a
  // handshake of its own: the connection page, enabled in its place, sends it, and the robot
  // would otherwise get it twice.
  if (!isActiveAndEnabled()) return;
  ConnectionManager::SendHandshake();
  // The banner about the loss turns into a short word that the robot is back.
  if (lostLink_.Get()) {
    CloseLostLinkBanner();
    if (auto* banners = NotificationManager::Instance()) banners->Notify(kit::Text::Key("banner.connected_again"), BackAgainLifetime, false, {}, {});
  }
  if (auto* editor = workspace(); editor && editor->run()) {
    editor->ToggleRun();  // stops the program the robot lost
    editor->ToggleRun();  // and starts it again from the top
  }
}

void ReconnectionManager::Update() {
  if (!reconnecting_) return;
  if (!(timeout_ < engine::Time::FrameTime())) {
    engine::FrameDemand::ByFrameTime(timeout_);
    return;
  }
  engine::Log::Info("reconnection timeout");
  ZukiPlugin::StopScan();
  reconnecting_ = false;
  if (auto* hub = vuDoziv_.Get()) {
    CloseLostLinkBanner();  // the hub's list says it now
    hub->Disconnect();
    return;
  }
  // Elsewhere the child's work stays as it is: the banner keeps saying the robot is away until it
  // is closed, and a program that cannot reach the robot stops, so its button reads true again.
  if (auto* editor = workspace(); editor && editor->run()) editor->ToggleRun();
}

void ReconnectionManager::OnDisable() { CloseLostLinkBanner(); }

void ReconnectionManager::CloseLostLinkBanner() {
  if (auto* banner = lostLink_.Get()) banner->Close();
  lostLink_.Reset();
}
