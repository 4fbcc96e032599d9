#pragma once
// NewTestScenario : engine::Component. The end-of-line test of a new main block (a factory
// window, opened only with the app's --factory option): both battery states seen, the firmware
// image "update.bin" sent through the block's access point, the newest version confirmed, then
// the block's long-run test and the connection screen for the next block.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace firmware {

class NewTestScenario : public engine::Component {
public:
  struct View {
    engine::Ref<engine::GameObject> chargingScreen, otaScreen, spinner;
    engine::Ref<engine::Button> batteryButtonDone, longTermTestButton, wifiSettingsButton;
    engine::Ref<engine::Text> otaLabel;
  };
  explicit NewTestScenario(View view) : view_(std::move(view)) {}

  void GoToOTAScreen();
  void OpenWiFiSettings();
  void StartLongTermTest();
  void BatteryEvent(std::uint8_t capacity, std::uint8_t mode);
  void FirmwareVersionEvent(const std::string& version);

  int batteryState() const { return batteryState_; }
  bool updateStarted() const { return updateStarted_; }
  bool uploading() const { return uploadRoutine_.id != 0; }
  const View& view() const { return view_; }

protected:
  // Start: subscribes the block's reports and asks for its battery and version.
  void Start() override;
  // Update: the phone's network is read about once a second (the factory accepts "ZUKI-OTA" only).
  void Update() override;
  void OnDestroy() override;

private:
  View view_;
  std::vector<engine::Subscription> subscriptions_;
  std::optional<std::string> oldVersion_;
  int batteryState_ = 0;  // bit 0: a report on battery; bit 1: one on external power or charging
  engine::RoutineHandle uploadRoutine_{};
  bool updateStarted_ = false;
  double nextPoll_ = 0;
};

}  // namespace firmware
