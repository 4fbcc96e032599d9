#pragma once
// RangeDial : engine::Component. A RoundSlider that holds either one value or a range of two
// (random mode, where a second handle shows), with a pie between the handles (or from the top to
// the single value) and a text in its middle. Switching the range on spreads the handles `spread`
// on either side of the single value; switching it off joins them in their middle. The timer and
// the angle panels build on it.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/RoundSlider.h"

class RangeDial : public engine::Component {
public:
  engine::Ref<RoundSlider> slider;              // two handles; the second shows in random mode
  engine::Ref<engine::Image> pie;               // radial fill from the top, clockwise
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> secondHandle;
  // Optional: a picture of the robot turned to the shown angle (the middle of a range), and the
  // dot that marks a single angle (hidden in random mode).
  engine::Ref<engine::Transform> cube;
  engine::Ref<engine::GameObject> dot;
  float spread = 15;
  // The middle text for the handles' values (the second equals the first in single mode).
  std::function<std::string(float first, float second, bool random)> format;

  // Every handle change, after the pie is refreshed: the value and the handle's index.
  engine::Event<float, int> onValueChanged;

  bool random() const { return random_; }
  float first() const { return slider ? slider->Get(0) : 0.0f; }
  float second() const { return slider ? slider->Get(1) : 0.0f; }
  // Both set with force, so their changes are always raised.
  void SetSingle(float v);
  void SetRange(float first, float second);
  // Switches the mode as the random toggle does (spreading or joining the handles).
  void SetRandom(bool on);
  // Shows the pie and the text again (after `format` has changed what it shows).
  void Refresh();

  struct Def {
    std::string name = "Dial";
    float sideMm = 34;
    float minValue = -360, maxValue = 0;
    int step = 1;
  };
  // A dial with a ring, the pie, two handles and the middle text, under `parent` in its layout.
  static RangeDial* Build(engine::GameObject* parent, const Def& def);
  // Adds the turning robot beside the dial (right of it, `sideMm` square) with its dot.
  void AddCube(float sideMm);

  // Listens to the slider given in `slider` (the builder calls it).
  void Wire();

protected:
  void OnDestroy() override { subscription_.Reset(); }

private:
  void Changed(float value, int index);
  bool random_ = false;
  engine::Subscription subscription_;
};
