#pragma once
// JoystickSettings : Settings. The wiring panel of a joystick or tilt control: per motor a left,
// stop and right button (pressing any of them moves the motor's role on: ignore, right, left),
// the reverse button, the two flip switches, and a short demo of one motor on the robot. Every
// change is made in the DriveController it is given at once.
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "link/MotorSetup.h"
#include "ui/drawing/Settings.h"
#include "ui/kit/Bind.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/widgets/MotorWiring.h"

class DriveController;

struct JoystickSettingsView : MotorWiringView {
  engine::Ref<engine::Toggle> flipHorizontal{}, flipVertical{};  // optional
  std::function<void()> onChanged{};  // the layout has changed (it is saved on leaving)
};

class JoystickSettings : public Settings, public kit::IRequiredHandles {
public:
  static constexpr engine::Color Active = wiring::Active;
  static constexpr engine::Color Inactive = wiring::Inactive;
  static constexpr int kDemoWheel = wiring::kDemoWheel, kDemoDistance = wiring::kDemoDistance;

  explicit JoystickSettings(JoystickSettingsView view) : view_(std::move(view)) {}

  // A DriveController (or null); every row, the reverse button and the switches show it at once.
  void SetData(ISettingsData* value) override;

  void ToggleRotation(int index);
  void RefreshButton(int index);
  void ToggleReverse();
  void RefreshReverse();
  // Drives motor `index` a short way as a drive would; nothing for a motor that is ignored.
  void PlayDemo(int index);
  void ToggleHorizontal(bool on);
  void ToggleVertical(bool on);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override { kit::CheckRequired(*this); }

private:
  DriveController* drive() const;
  void Changed();
  JoystickSettingsView view_;
};
