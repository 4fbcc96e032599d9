#pragma once
// NewFirmwareUpdate : engine::Component. The main block's firmware-update dialog: three ways by
// the robot's generation (access-point upload for generations 2 and 3; home Wi-Fi download or USB
// for generation 1), a power check before each, a progress ring and the result the robot's next
// version report decides. Built by BuildNewFirmwareUpdate; the hub opens it with ShowFirmwareUpdate.
//
// It acts on the robot's reports only for an update the user leads through it: the Wi-Fi statuses
// while its credentials screen is shown, the download's statuses while its download screen is. An
// install is sent only while the power check's condition holds; a download that ends without it
// shows the power check again. A robot silent for FirmwareSettings::resultTimeoutSeconds while it
// downloads, or after it took the image or the install command, ends on the failure screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/firmware/FirmwareSettings.h"
#include "engine/core/Event.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

class ReconnectionManager;
class NotificationManager;
class ChargingScreen;

namespace firmware {

class NewFirmwareUpdate : public engine::Component, public kit::IRequiredHandles {
public:
  // Indices of the screens, as the controls and tests name them.
  enum UpdateScreen { First = 0, Installing = 2, Success = 3, Failure = 4 };
  enum WiFiScreen { Credentials = 0, PowerOld = 1, Downloading = 2, JoinRobot = 3, PowerNew = 4 };
  enum UsbScreen { UsbPower = 0, UsbCopy = 1 };

  struct View {
    engine::Ref<engine::GameObject> canvas;          // the dialog is open while this is active
    std::array<engine::Ref<engine::GameObject>, 5> updateScreen;  // [1] unused
    std::vector<engine::Ref<engine::GameObject>> usbScreen;
    std::array<engine::Ref<engine::GameObject>, 5> wifiScreen;
    engine::Ref<engine::Button> usbUpdateButton, usbPowerSourceButton, usbStartUpdateButton, usbNextPageButton;
    engine::Ref<engine::Text> usbPageText;
    engine::Ref<engine::Button> wifiUpdateButton;
    engine::Ref<engine::Text> wifiUpdateLabel;
    engine::Ref<engine::InputField> wifiSSID, wifiPassword;
    engine::Ref<engine::Text> wifiMessage;
    engine::Ref<engine::GameObject> wifiSpinner;
    engine::Ref<engine::Button> wifiConnect, wifiPowerSourceButton, wifiPowerSourceButton2;
    engine::Ref<engine::Text> wifiDownloadMessage;
    engine::Ref<engine::Slider> wifiDownloadSlider;
    engine::Ref<engine::Image> wifiProgress;
    engine::Ref<engine::Transform> wifiDot;  // turns about the ring's centre
    engine::Ref<engine::Text> wifiProgressMessage;
    engine::Ref<engine::Text> wifiName;
    engine::Ref<engine::Button> joinedButton;  // shown when the phone's network cannot be read
    std::vector<engine::Ref<engine::Image>> batteryLevels;  // the charge in the power checks' battery pictures
  };
  explicit NewFirmwareUpdate(View view) : view_(std::move(view)) {}

  // Opens the dialog (nothing when it is open); `userAsked` is not used.
  void ShowDialog(bool userAsked);
  void HideDialog();
  bool IsOpen() const;

  // Controls.
  void GoToWiFiPowerSource();
  void NextToWiFiScreen();
  void BackFromWiFiScreen();
  void BackFromWiFi4Screen();
  void StopNewZukiUpdate();
  void WiFiConnect();
  void OpenWiFiSettings();
  void ConfirmJoined();
  void TryAgain();
  void GoToUsb();
  void Mount();
  void Unmount();
  void UsbNextPage();
  void UsbPageChanged(int page);

  // Robot events (public for the tests of the tables).
  void FirmwareVersionChanged(const std::string& version);
  void BatteryChanged(std::uint8_t capacity, std::uint8_t mode);
  void WiFiStatusChanged(std::uint8_t status);
  void FirmwareUpdateStatusChanged(const std::vector<std::uint8_t>& body);
  void DownloadProgressChanged(std::uint32_t total, std::uint32_t current);
  void ConnectionStateChanged(int state);
  void CharacteristicsDiscovered();

  // While the robot restarts after the transfer the ring's dot goes round once in this time.
  static constexpr double RestartTurnSeconds = 2;
  // Progress ring, 0 to 1.
  void ChangeUpdateProgress(float progress);
  float progress() const { return progress_; }
  bool updateStarted() const { return updateStarted_; }
  bool uploading() const { return uploadRoutine_.id != 0; }
  // The power checks' condition: 30 % or more on external power (charging or mains).
  static bool PowerOk(int capacity, int mode) { return capacity >= 30 && (mode == 2 || mode == 3); }
  const View& view() const { return view_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the view is complete; the screen's managers are found.
  void Awake() override;
  // Start: subscribes the robot's events and applies the cached version and battery.
  void Start() override;
  void Update() override;
  // OnDestroy: the routines end with the component; sleep goes back to the system.
  void OnDestroy() override;

private:
  void ShowScreen(const engine::GameObject* screen);
  void StartNewZukiUpdate();
  void StopUpload();
  void StartFirmwareUpdate();
  void InstallDownloaded();
  void WaitForRobot();
  void GiveUp();
  void WiFiScreenReset();
  void FakeProgress();
  void TurnWhileTheRobotRestarts();
  void KeepAwake(bool awake);
  bool Shown(const engine::Ref<engine::GameObject>& screen) const;
  bool JoinedRobot();
  engine::Routine UnmountRoutine();
  void Record(const std::function<void()>& event) const;

  View view_;
  engine::Ref<ReconnectionManager> reconnection_;
  engine::Ref<NotificationManager> notifications_;
  engine::Ref<ChargingScreen> charging_;
  std::vector<engine::Subscription> subscriptions_;
  engine::RoutineHandle uploadRoutine_{};
  engine::RoutineHandle unmountRoutine_{};
  engine::TweenHandle fakeProgress_{};
  bool updateStarted_ = false;
  bool imageDelivered_ = false;  // the robot answered 2xx to the whole image
  bool ignoreFirstDisconnected_ = false;
  bool downloaded_ = false;      // generation 1: the robot holds a downloaded update to install
  double robotDeadline_ = 0;     // app clock: the robot must report by then (0: nothing waited for)
  bool userJoined_ = false;      // the user says the phone joined (its network cannot be read)
  bool keptAwake_ = false;
  int usbPage_ = 0;
  float progress_ = 0;
  double nextSsidPoll_ = 0;
};

// Opens the firmware-update dialog of the current screen, as the hub's firmware check does; false
// (and one log line) when the screen has none.
bool ShowFirmwareUpdate(bool userAsked);

// Builds the dialog, closed, on a canvas of its own in the screen being built, and returns its
// component. The hub builds it with its other layers.
NewFirmwareUpdate* BuildNewFirmwareUpdate();

}  // namespace firmware
