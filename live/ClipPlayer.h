#pragma once
// ClipPlayer : engine::Component. A small player of named clips for pictures: a trigger starts
// the clip of that name, whose steps are tweens of its objects (scale, move, or two objects
// changing places), each after its own delay. A trigger restarts a clip that is still running
// from where its objects are; a name without a clip is logged and does nothing.
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/routine/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

struct ClipStep {
  enum class Kind { Scale, Move, Exchange };
  Kind kind = Kind::Scale;
  engine::Ref<engine::GameObject> target{};
  engine::Vector3 to{1, 1, 1};                // Scale: the scale; Move: the local position
  engine::Ref<engine::GameObject> other{};    // Exchange: the object the target changes places with
  double delay = 0, duration = 0.3;           // seconds
  engine::Ease ease = engine::Ease::QuadInOut;
};

struct Clip {
  std::string trigger;
  std::vector<ClipStep> steps;
};

class ClipPlayer : public engine::Component {
public:
  explicit ClipPlayer(std::vector<Clip> clips = {}) : clips_(std::move(clips)) {}

  void AddClip(Clip clip) { clips_.push_back(std::move(clip)); }
  // Plays the clip named `trigger`; false when there is none.
  bool SetTrigger(const std::string& trigger);
  // How often each trigger has started its clip (for the screen's checks).
  int Played(const std::string& trigger) const;

private:
  std::vector<Clip> clips_;
  std::vector<std::pair<std::string, int>> played_;
};
