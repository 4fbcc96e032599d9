#pragma once
// FirmwareUSBUpdate : engine::Component. The older first-generation update over USB: the robot's
// storage is mounted as a drive (only on external power), the child copies the update onto it,
// and unmounting tells the robot to install from its own storage. The next version report after
// the install was sent decides: "1.3.0" or later shows the finish view with success, anything
// else with the failure text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/views/FlowLayout.h"

namespace firmware {

class FirmwareUSBUpdate : public engine::Component {
public:
  struct View {
    engine::Ref<engine::Button> mount;
    engine::Ref<FlowLayout> flow;
    engine::Ref<engine::RectTransform> copy;    // the view the mount leads to
    engine::Ref<engine::RectTransform> finish;  // the last view
    engine::Ref<engine::Text> finishText;
  };
  explicit FirmwareUSBUpdate(View view) : view_(std::move(view)) {}

  void Mount();
  // Unmounts, and 4 s later starts the install from the robot's storage; once per press.
  void Unmount();
  void BatteryEvent(std::uint8_t capacity, std::uint8_t mode);
  void UpdateFinished(const std::string& firmware);

  bool updateStarted() const { return updateStarted_; }
  const View& view() const { return view_; }

protected:
  // Start: subscribes the robot's reports and applies the cached battery mode.
  void Start() override;
  // Gives screen sleep back; the unmount routine ends with the component.
  void OnDestroy() override;

private:
  engine::Routine UnmountRoutine();

  View view_;
  std::vector<engine::Subscription> subscriptions_;
  bool updateStarted_ = false;
  bool unmounting_ = false;
};

// Builds the screen's views (power and mount, copy and install, finish) on a canvas of its own.
FirmwareUSBUpdate* BuildFirmwareUSBUpdate();

}  // namespace firmware
