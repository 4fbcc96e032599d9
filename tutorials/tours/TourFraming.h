#pragma once
// TourFraming : engine::Component. Keeps what a tutorial's step points at clear for the child on
// the code screen. When a step begins: a step that points at nothing in the dock closes the dock's
// drawer (its item is out by then); then, when what it points at in the program (a state, a tile,
// a placeholder, the drop target) lies outside the part of the workspace the child can see (right
// of the dock's strip or open drawer, below the top bar, above the tutorial's line and bar), the
// program glides until it does, and the hands start their gesture again from where things are now.
// Steps that point at nothing are left alone. Main thread.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Scenario;

class TourFraming : public engine::Component {
public:
  static constexpr double kGlideSeconds = 0.25;
  // How long the dock's drawer takes to slide in or out, and the hands wait for it.
  static constexpr double kDrawerSeconds = 0.3;
  // A step is framed when it begins and once more this long after.
  static constexpr double kSecondLookSeconds = 0.25;

  explicit TourFraming(engine::Ref<Scenario> tour) : tour_(std::move(tour)) {}

  // The part of the workspace the child sees now, in world units; none without a workspace.
  static std::optional<engine::Rect> VisibleWorkspace();
  // Frames the running step now (also what a step's own start may ask for).
  void Frame();
  // How far the program has been moved since the tour began (world units; zero without a tour).
  static engine::Vector3 ContentShift();

protected:
  void Update() override;

private:
  engine::Ref<Scenario> tour_;
  int step_ = -1;
  bool launched_ = false;
  double restartHandsAt_ = -1, secondLookAt_ = -1;
  std::optional<engine::Vector3> home_;
};
