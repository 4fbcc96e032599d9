#pragma once
// ModulesCheck : engine::Component. Holds a guided tour back until the robot carries the modules
// the tour needs: while any is missing the panel shows, with one icon per needed module (lit
// when present), the tour is paused and the continue button stays disabled.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "link/IGuidedTour.h"
#include "link/ZukiInterface.h"

class ModulesCheck : public engine::Component {
public:
  static constexpr int kIcons = 18;  // the mask bits of the old layout

  // Bound to the continue button: resumes the tour and hides the panel.
  void Continue();
  // The reported module mask holds every bit of `requirement` (all 64 bits).
  bool RequirementMet() const;
  // Where the k-th (from 0) of n active icons stands: one row for up to four, else two rows,
  // the upper one taking the odd icon. Units of `spacing`.
  static engine::Vector2 IconPosition(int k, int n, float spacing);

  engine::Ref<engine::GameObject> content;    // the panel
  engine::Ref<engine::GameObject> container;  // the row of icons
  float spacing = 0;
  engine::Ref<engine::Selectable> button;     // continue
  std::uint64_t requirement = 0;
  std::vector<engine::Ref<engine::Image>> modules = std::vector<engine::Ref<engine::Image>>(kIcons);  // icon i: bit i
  engine::SpritePtr moduleOn, moduleOff;
  // The tour to hold (a screen can hold several: the forced update's beside a tutorial), given by
  // the builder, or else the first under `tourLayer` when the check starts (a tutorial's tour is
  // built when its layer wakes, after the check is made). Without one the panel still shows and
  // only the button waits.
  engine::Ref<IGuidedTour> scenario;
  engine::Ref<engine::GameObject> tourLayer;

protected:
  // Start: the screen is built; finds the tour under its layer (unless given), shows the needed
  // icons and applies the configuration.
  void Start() override;
  // Update: places the icons that are shown.
  void Update() override;
  void OnDestroy() override;

private:
  void ConfigurationChanged(const ZukiInterface::Bytes& config);
  void SetTourEnabled(bool on);
  void PlaceIcons();

  engine::Subscription configuration_;
};
