#pragma once
// FirmwareUpdateDialog : engine::Component. The older first-generation update dialog: the robot
// asks for the home Wi-Fi when it needs it, downloads its update and reports each state, shown
// as one message panel per state; the install waits for external power. The next version report
// after the install was sent decides: "1.3.0" or later is success, anything else failure.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace firmware {

class FirmwareUpdateDialog : public engine::Component {
public:
  struct View {
    engine::Ref<engine::GameObject> dialog;  // shown while active
    engine::Ref<engine::GameObject> wifiDialog, wifiSpinner, powerDialog, updateDialog;
    engine::Ref<engine::InputField> wifiSSID, wifiPassword;
    engine::Ref<engine::Text> wifiMessage, updateMessage;
    engine::Ref<engine::Button> wifiConnect, powerOk, updateOk, updateCancel;
    engine::Ref<engine::GameObject> updateCloud, updateDownload, updateFail, updateSuccess, updateIndicator, updateProgress;
    engine::Ref<engine::Image> updateFill;
  };
  explicit FirmwareUpdateDialog(View view) : view_(std::move(view)) {}

  void Launch();
  void StartFirmwareUpdate();
  void WiFiConnect();
  void UpdateOk();
  void Cancel();

  void WiFiInfoRequest();
  void WiFiStatusChanged(std::uint8_t status);
  void BatteryChanged(std::uint8_t capacity, std::uint8_t mode);
  void FirmwareUpdateStatusChanged(const std::vector<std::uint8_t>& body);
  void FirmwareVersionChanged(const std::string& version);
  void DownloadProgressChanged(std::uint32_t total, std::uint32_t current);

  bool updating() const { return updating_; }
  const View& view() const { return view_; }

protected:
  // Start: subscribes the robot's reports and applies the cached battery.
  void Start() override;
  void OnDestroy() override;

private:
  struct Panel {
    const char* message;
    bool ok, cancel, cloud, download, fail, success, indicator, progress;
  };
  void CloseAllDialogs();
  void CustomizeUpdateDialog(const std::string& message, const Panel& panel, float fill);
  void TryToInstall();
  void KeepAwake(bool awake);

  View view_;
  std::vector<engine::Subscription> subscriptions_;
  bool ignoreFirstDisconnected_ = false;
  bool wannaInstall_ = false;
  bool updating_ = false;
  bool installSent_ = false;
  std::uint8_t capacity_ = 0, mode_ = 0;
};

// Builds the dialog, hidden, on a canvas of its own in the screen being built.
FirmwareUpdateDialog* BuildFirmwareUpdateDialog();

}  // namespace firmware
