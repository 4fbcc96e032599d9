#pragma once
// AnimationController : engine::Component. The animation controller of one object: named triggers
// that start the animations registered for them, and a rewind to the object's pose at awake.
// Animations are tweens keyed to the object, so a rewind or a newer trigger replaces them.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace help {

struct AnimationControllerDef {
  // Trigger name → what it plays on the object.
  std::map<std::string, std::function<void(engine::GameObject*)>> triggers{};
};

class AnimationController : public engine::Component {
public:
  explicit AnimationController(AnimationControllerDef def = {}) : def_(std::move(def)) {}

  // Plays the trigger's animation; an unknown name does nothing.
  void SetTrigger(const std::string& name);
  // Stops every animation of the object and puts it back in its pose at awake.
  void Rewind();
  // True once awake has run (its pose is known).
  bool initialised() const { return initialised_; }
  int triggersFired() const { return fired_; }

  // The bounce of a tapped picture: up to 1.1 × its scale and back in 0.3 s.
  static void Bounce(engine::GameObject* object);

protected:
  void Awake() override;

private:
  AnimationControllerDef def_;
  engine::Vector3 scale_{1, 1, 1};
  engine::Vector3 position_{};
  bool initialised_ = false;
  int fired_ = 0;
};

}  // namespace help
