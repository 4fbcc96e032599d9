#pragma once
// DialFace: the look the round dials share: a ring, a pie filled from the top, a middle disc with
// a value text and a track of knobs a RoundSlider moves. RangeDial and FlowRoundSlider put their
// logic on it.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/RoundSlider.h"

struct DialFace {
  // A handle's knob as drawn, and the square around it that takes a finger (the touch size).
  static constexpr float kKnobMm = 7, kTouchMm = 10;

  engine::GameObject* area = nullptr;  // the dial's square, in its parent's layout
  engine::Image* pie = nullptr;        // radial fill from the top
  engine::Text* text = nullptr;
  RoundSlider* slider = nullptr;       // on the track; one value per knob
  std::vector<engine::GameObject*> handles;

  struct Def {
    std::string name = "Dial";
    float sideMm = 34;
    float minValue = -360, maxValue = 0;
    int step = 1;
    int handles = 1;
  };
  static DialFace Build(engine::GameObject* parent, const Def& def);
};
