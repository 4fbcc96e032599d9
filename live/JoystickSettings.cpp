#include "live/JoystickSettings.h"

#include "link/ZukiInterface.h"
#include "live/DriveController.h"

namespace {
using Rotation = MotorSetup::Rotation;

// Ignore, then right, then left, then ignore again.
Rotation Next(Rotation r) {
  switch (r) {
    case Rotation::Ignore: return Rotation::Right;
    case Rotation::Right: return Rotation::Left;
    case Rotation::Left: return Rotation::Ignore;
  }
  return Rotation::Ignore;
}

void Paint(const engine::Ref<engine::Graphic>& g, bool active) {
  if (engine::Graphic* graphic = g.Get()) graphic->SetColor(active ? JoystickSettings::Active : JoystickSettings::Inactive);
}
}  // namespace

DriveController* JoystickSettings::drive() const { return dynamic_cast<DriveController*>(data()); }

void JoystickSettings::SetData(ISettingsData* value) {
  Settings::SetData(value);
  for (int i = 0; i < MotorSetup::kSlots; ++i) RefreshButton(i);
  RefreshReverse();
  if (DriveController* d = drive()) {
    if (engine::Toggle* t = view_.flipHorizontal.Get()) t->SetIsOnWithoutNotify(d->flipHorizontal);
    if (engine::Toggle* t = view_.flipVertical.Get()) t->SetIsOnWithoutNotify(d->flipVertical);
  }
}

void JoystickSettings::ToggleRotation(int index) {
  DriveController* d = drive();
  if (!d || index < 0 || index >= MotorSetup::kSlots) return;
  d->setup.SetRotation(index, Next(d->setup.GetRotation(index)));
  RefreshButton(index);
  Changed();
}

void JoystickSettings::RefreshButton(int index) {
  const DriveController* d = drive();
  if (!d || index < 0 || index >= MotorSetup::kSlots) return;
  const Rotation r = d->setup.GetRotation(index);
  const auto i = static_cast<std::size_t>(index);
  Paint(view_.left[i], r == Rotation::Left);
  Paint(view_.minus[i], r == Rotation::Ignore);
  Paint(view_.right[i], r == Rotation::Right);
}

void JoystickSettings::ToggleReverse() {
  DriveController* d = drive();
  if (!d) return;
  d->setup.reverse = !d->setup.reverse;
  RefreshReverse();
  Changed();
}

void JoystickSettings::RefreshReverse() {
  if (const DriveController* d = drive()) Paint(view_.reverse, d->setup.reverse);
}

void JoystickSettings::PlayDemo(int index) {
  const DriveController* d = drive();
  if (!d || index < 0 || index >= MotorSetup::kSlots) return;
  const Rotation r = d->setup.GetRotation(index);
  if (r == Rotation::Ignore) return;
  const int mask = 1 << index;
  ZukiInterface::Zuki_1_1_SetDrive(0, mask, r == Rotation::Right ? mask : 0, d->setup.reverse ? -100 : 100, kDemoWheel, kDemoDistance);
}

void JoystickSettings::ToggleHorizontal(bool on) {
  if (DriveController* d = drive()) {
    d->ToggleHorizontal(on);
    Changed();
  }
}

void JoystickSettings::ToggleVertical(bool on) {
  if (DriveController* d = drive()) {
    d->ToggleVertical(on);
    Changed();
  }
}

void JoystickSettings::Changed() {
  if (view_.onChanged) view_.onChanged();
}

void JoystickSettings::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  for (std::size_t i = 0; i < MotorSetup::kSlots; ++i) {
    kit::Need(out, "JoystickSettings.left", view_.left[i]);
    kit::Need(out, "JoystickSettings.minus", view_.minus[i]);
    kit::Need(out, "JoystickSettings.right", view_.right[i]);
  }
}
