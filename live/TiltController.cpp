/*
 * Turns device motion into an axis pair within the unit circle and feeds it to the DriveController
 * on the same object. ToggleChanged only records the switch and greys the competing controls;
 * Update does the driving and uses the previous frame's state to spot switching on and off.
 */
#include "live/TiltController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/MotionSensors.h"
#include "engine/scene/GameObject.h"
#include "live/DriveController.h"
#include "live/Grid.h"
#include "live/MotorSlider.h"
#include "live/ZukiComponent.h"

namespace {

// Euler angles may come as 350 for a turn of -10: 350 + 180 = 530, less one full turn is 170, less
// 180 is -10.
float Fold(float degrees) {  // into -180 .. 180
  const float t = degrees + 180.0f;
  return t - std::floor(t / 360.0f) * 360.0f - 180.0f;
}

// Shortens the vector without changing its direction; clamping each axis alone would bend diagonal
// steering.
engine::Vector2 AtMostOne(engine::Vector2 v) {
  const float length = v.Magnitude();
  return length > 1 ? engine::Vector2{v.x / length, v.y / length} : v;
}

}  // namespace

engine::Vector2 TiltController::Reading(engine::Quaternion origin, engine::Quaternion attitude) {
  const engine::Vector3 e = (origin * attitude).EulerAngles();
  return AtMostOne({Fold(e.y) / 20.0f, Fold(-e.x) / 20.0f});
}

engine::Vector2 TiltController::Reading(engine::Vector3 g) { return AtMostOne({g.x / 0.34f, g.y / 0.34f}); }

void TiltController::Awake() {
  if (auto* d = gameObject()->GetComponent<DriveController>()) drive_ = d->ref<DriveController>();
  if (engine::MotionSensors::gyroscopeSupported()) engine::MotionSensors::EnableGyroscope(true);
}

void TiltController::ToggleChanged(bool on) {
  on_ = on;
  // The drive controls beside it on the panel's grid.
  const Grid* grid = gameObject()->GetComponentInParent<Grid>(true);
  for (ZukiComponent* c : grid ? grid->Controls(true) : std::vector<ZukiComponent*>{}) {
    // The control that carries this component is exempt, otherwise switching tilt on would disable
    // tilt itself.
    const bool steered = c->gameObject()->GetComponentInChildren<MotorSlider>(true) ||
                         (c->gameObject()->GetComponent<DriveController>() && !c->gameObject()->GetComponent<TiltController>());
    if (steered) c->SetEnabledSelf(!on);
  }
}

void TiltController::Update() {
  engine::Vector2 v{0, 0};
  if (on_) {
    if (engine::MotionSensors::gyroscopeSupported()) {
      // The first frame after switching on takes the current attitude as neutral, so steering
      // starts from however the device is held.
      if (!prev_) origin_ = engine::MotionSensors::attitude().Inverse();
      v = Reading(origin_, engine::MotionSensors::attitude());
    } else if (engine::MotionSensors::accelerometerSupported()) {
      v = Reading(engine::MotionSensors::acceleration());
    }
    engine::Log::Debug("tilt " + std::to_string(v.x) + " " + std::to_string(v.y));
  } else if (!prev_) {
    return;
  }
  // Anchors run 0..1 while the axis runs -1..1: an input of 0.5 puts the handle at 0.75. In the
  // first frame after switching off, v is still zero here, which centres the handle and stops the
  // drive once before Update goes idle.
  if (engine::RectTransform* h = handle_.Get()) h->SetAnchors({(v.x + 1) / 2, (v.y + 1) / 2}, {(v.x + 1) / 2, (v.y + 1) / 2});
  if (DriveController* d = drive_.Get()) d->AxisChanged(v);
  prev_ = on_;
}

void TiltController::OnDisable() {
  if (DriveController* d = drive_.Get()) d->AxisChanged({0, 0});
  if (on_) ToggleChanged(false);
  // Forgetting the previous state makes the next switching on take a fresh origin.
  prev_ = false;
}
