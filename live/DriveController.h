#pragma once
// DriveController : engine::Component. The drive wiring of a joystick or tilt control and the
// mix of its two-axis input into the output cache. The joystick widget's axis event and the tilt
// reading reach it through AxisChanged.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "link/MotorSetup.h"
#include "live/DriveMix.h"

class Joystick;

class DriveController : public engine::Component {
public:
  // Follows the joystick's axis while both live.
  void Listen(Joystick& joystick);
  MotorSetup setup;  // saved with the layout
  bool flipHorizontal = false, flipVertical = false;  // stored and saved with the switches; nothing reads them yet

  // Mixes (x right, y forward) into every present wired motor.
  void AxisChanged(engine::Vector2 value);
  DriveMix last() const { return last_; }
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
