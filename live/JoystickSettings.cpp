/*
 * Passes the panel's taps on to the DriveController held as the settings data and paints the view
 * from it. The controller is looked up afresh on each call, so with null or another kind of data
 * the handlers do nothing. Edits that take effect end in Changed(), which tells the view's owner
 * if it set a callback.
 */
#include "live/JoystickSettings.h"

#include "live/DriveController.h"

DriveController* JoystickSettings::drive() const { return dynamic_cast<DriveController*>(data()); }

void JoystickSettings::SetData(ISettingsData* value) {
  // Must come first: drive() reads data(), which has to be the new value by then.
  Settings::SetData(value);
  if (DriveController* d = drive()) {
    wiring::PaintAll(view_, d->setup);
    // Set without notifying, so that showing a stored flip does not count as the user changing it.
    if (engine::Toggle* t = view_.flipHorizontal.Get()) t->SetIsOnWithoutNotify(d->flipHorizontal);
    if (engine::Toggle* t = view_.flipVertical.Get()) t->SetIsOnWithoutNotify(d->flipVertical);
  }
}

void JoystickSettings::ToggleRotation(int index) {
  DriveController* d = drive();
  if (d && wiring::Cycle(view_, d->setup, index)) Changed();
}

void JoystickSettings::RefreshButton(int index) {
  if (const DriveController* d = drive()) wiring::PaintMotor(view_, d->setup, index);
}

void JoystickSettings::ToggleReverse() {
  DriveController* d = drive();
  if (!d) return;
  wiring::FlipReverse(view_, d->setup);
  Changed();
}

void JoystickSettings::RefreshReverse() {
  if (const DriveController* d = drive()) wiring::PaintReverse(view_, d->setup);
}

void JoystickSettings::PlayDemo(int index) {
  if (const DriveController* d = drive()) wiring::PlayDemo(d->setup, index);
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

void JoystickSettings::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const { wiring::NeedHandles(out, "JoystickSettings", view_); }
