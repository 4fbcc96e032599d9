#pragma once
// DriveController : engine::Component. The drive wiring of a joystick or tilt control and the
// mix of its two-axis input into the output cache. The joystick widget's axis event and the tilt
// reading reach it through AxisChanged. It is the record the wiring panel (JoystickSettings) edits.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/drawing/Settings.h"
#include "link/MotorSetup.h"
#include "live/DriveMix.h"

class Joystick;

class DriveController : public engine::Component, public ISettingsData {
public:
  // Follows the joystick's axis while both live.
  void Listen(Joystick& joystick);
  MotorSetup setup;  // saved with the layout
  // Saved with the switches: a flipped axis is turned round before the mix, for a robot built
  // facing the other way or with its motors mounted mirrored.
  bool flipHorizontal = false, flipVertical = false;

  // Mixes (x right, y forward), after the flips, into every present wired motor.
  void AxisChanged(engine::Vector2 value);
  DriveMix last() const { return last_; }
  // Bound to the control's wiring button: the screen (through its session) opens its wiring
  // panel on this control; nothing off a screen.
  void OpenWiring();
  // Bound to the flip switches; logged as the joystick's are.
  void ToggleHorizontal(bool on);
  void ToggleVertical(bool on);

protected:
  // A drive control leaving play stops what it drove.
  void OnDisable() override { AxisChanged({0, 0}); }

private:
  DriveMix last_{};
  engine::Subscription axis_;
};
