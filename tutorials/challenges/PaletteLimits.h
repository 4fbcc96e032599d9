#pragma once
// PaletteLimits : engine::Component, on the editor's screen while a challenge is open. At start the
// palette's category buttons outside the challenge's mask stop taking taps and turn grey and only
// the sound items the challenge offers stay shown; after each sounds report of the robot, one frame later (so that the palette's own reaction to the
// same report comes first), only the sound items the challenge offers stay shown.
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "ui/drag/ObjectCreator.h"

namespace challenges {

// Greyed category buttons (drawn in kit::Tint::CategoryHeldBack) are faded to this opacity.
inline constexpr float kDisabledAlpha = 0.35f;

struct PaletteLimitsDef {
  int availableCategories = 31;
  int availableSounds = 255;
  std::vector<engine::Ref<engine::Selectable>> categories{};  // the category buttons, in order
  std::vector<engine::Ref<ObjectCreator>> soundItems{};       // the palette's built-in sound items
};

class PaletteLimits : public engine::Component {
public:
  explicit PaletteLimits(PaletteLimitsDef def) : def_(std::move(def)) {}

  void ApplyCategories();
  void ApplySounds();

protected:
  void Start() override;
  void OnDestroy() override { sounds_.Reset(); }

private:
  engine::Routine SoundsLater();

  PaletteLimitsDef def_;
  engine::Subscription sounds_;
};

}  // namespace challenges
