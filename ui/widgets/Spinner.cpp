/*
 * The angle is worked out afresh from the time since the object was enabled, not added up per
 * frame, so uneven frames cause no drift.
 */
#include "ui/widgets/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

float Spinner::AngleAt(double seconds) {
  const double steps = std::floor(std::max(0.0, seconds) * TurnsPerSecond * StepsPerTurn);
  const double step = std::fmod(steps, StepsPerTurn);
  // At 0.3 s, 3.6 steps round down to 3, giving 270 degrees; step 0 gives 0 rather than 360.
  return step == 0 ? 0.0f : static_cast<float>(360.0 - step * 360.0 / StepsPerTurn);  // clockwise
}

void Spinner::OnEnable() {
  shownAt_ = engine::Time::FrameTime();
  transform().SetLocalEulerZ(0);
}

void Spinner::Update() { transform().SetLocalEulerZ(AngleAt(engine::Time::FrameTime() - shownAt_)); }
