#pragma once
// TiltController : engine::Component. Steers with the device's attitude while its switch is on:
// the angle turned since switching on (20 degrees give full deflection) or, without a gyroscope,
// the accelerometer's reading goes through the drive mix of the DriveController beside it. While
// tilt steers, the screen's joysticks and motor sliders are greyed and off.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class DriveController;

class TiltController : public engine::Component {
public:
  explicit TiltController(engine::Ref<engine::RectTransform> handle = {}) : handle_(std::move(handle)) {}

  // The steering input from the sensors: `origin` is the inverse attitude at switching on.
  static engine::Vector2 Reading(engine::Quaternion origin, engine::Quaternion attitude);
  static engine::Vector2 Reading(engine::Vector3 accelerationG);

  bool steering() const { return on_; }
  // Bound to the tilt switch.
  void ToggleChanged(bool on);

protected:
  void Awake() override;
  // Every frame while enabled (play mode, motors present): reads the sensors and drives.
  void Update() override;
  // End of play stops the motors and switches steering off.
  void OnDisable() override;

private:
  engine::Ref<engine::RectTransform> handle_;
  engine::Ref<DriveController> drive_;
  engine::Quaternion origin_{};
  bool on_ = false, prev_ = false;
};
