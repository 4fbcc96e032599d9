#pragma once
// Spinner : engine::Component. Turns its object clockwise while it is active, in whole steps so
// that a busy row is redrawn a few times a second rather than every frame.
#include "engine/scene/Component.h"

class Spinner : public engine::Component {
public:
  static constexpr float TurnsPerSecond = 1.0f;
  static constexpr int StepsPerTurn = 12;  // 30 degrees a step

  // The spinner's angle about z, in degrees, `seconds` after it was shown.
  static float AngleAt(double seconds);

protected:
  // Enable: the turn starts from upright each time the spinner is shown.
  void OnEnable() override;
  void Update() override;

private:
  double shownAt_ = 0;  // frame time, seconds
};
