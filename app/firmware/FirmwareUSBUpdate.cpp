/*
 * Runs the USB update as a small state machine driven by two buttons and the robot's reports.
 * Mount opens the copy view; Unmount passes through unmounting_ to updateStarted_, and the next
 * version report ends the run on the finish view. The two flags together block a second install.
 */
#include "app/firmware/FirmwareUSBUpdate.h"

#include "app/DottedVersion.h"
#include "app/VuDoziv.h"
#include "app/firmware/FirmwareTexts.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/device/Screen.h"
#include "link/ZukiInterface.h"

namespace firmware {

namespace {
void KeepAwake(bool awake) {
  engine::Screen::SetSleepTimeout(awake ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}
}  // namespace

void FirmwareUSBUpdate::Start() {
  auto self = ref<FirmwareUSBUpdate>();
  subscriptions_.push_back(ZukiInterface::BatteryEvent.Subscribe([self](std::uint8_t capacity, std::uint8_t mode) {
    if (auto* d = self.Get()) d->BatteryEvent(capacity, mode);
  }));
  subscriptions_.push_back(ZukiInterface::FirmwareVersionEvent.Subscribe([self](const std::string& version) {
    if (auto* d = self.Get()) d->UpdateFinished(version);
  }));
  // Applies the cached values at once, so the mount button need not wait for the next report.
  BatteryEvent(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode());
}

void FirmwareUSBUpdate::OnDestroy() {
  subscriptions_.clear();
  if (updateStarted_ || unmounting_) KeepAwake(false);
}

void FirmwareUSBUpdate::BatteryEvent(std::uint8_t, std::uint8_t mode) {
  if (auto* b = view_.mount.Get()) b->SetInteractable(mode == 2 || mode == 3);
}

void FirmwareUSBUpdate::Mount() {
  ZukiInterface::MountUSB(true);
  // Pressing again while the copy view is on top mounts again but stacks no second copy view.
  if (auto* flow = view_.flow.Get(); flow && view_.copy && flow->top() != view_.copy.Get()) flow->Push(view_.copy.Get());
}

void FirmwareUSBUpdate::Unmount() {
  if (unmounting_ || updateStarted_) return;  // one install at a time
  unmounting_ = true;
  StartRoutine(UnmountRoutine());
}

engine::Routine FirmwareUSBUpdate::UnmountRoutine() {
  ZukiInterface::MountUSB(false);
  co_await engine::WaitSeconds(4);
  // There is no suspension between these two flags, so Unmount cannot slip in while both are
  // false.
  unmounting_ = false;
  updateStarted_ = true;
  ZukiInterface::FirmwareUpdate(true, true);
  KeepAwake(true);
}

void FirmwareUSBUpdate::UpdateFinished(const std::string& firmware) {
  engine::Log::Debug("usb update: version report " + engine::EscapeForLog(firmware));
  if (!updateStarted_) return;  // a report before the install decides nothing
  KeepAwake(false);
  // Cleared so that later version reports do not push the finish view again.
  updateStarted_ = false;
  // A version that cannot be compared counts as a failure, as does "1.2.9"; "1.3.0" compares equal
  // and succeeds.
  const auto c = DottedVersion::Compare(firmware, VuDoziv::RemoteFirmwareVersion());
  const bool ok = c && *c >= 0;
  engine::Log::Info(std::string("usb update: ") + (ok ? "installed " : "not installed, robot reports ") + firmware);
  SetKey(view_.finishText, ok ? "firmware.success" : "firmware.status.install_failed");
  if (auto* flow = view_.flow.Get(); flow && view_.finish) flow->Push(view_.finish.Get());
}

}  // namespace firmware
