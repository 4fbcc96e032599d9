#pragma once
// Zukiworks::Layout::Scaler : engine::Component on a screen's root canvas: sets the canvas scale
// from the plug-in and applies the "mobile" or "tablet" style to the screen once.
#include <string_view>

#include "engine/scene/Component.h"

namespace Zukiworks::Layout {

class Scaler : public engine::Component {
public:
  // The ElementStyles of the subtree (inactive included, in hierarchy order) whose style is
  // applied, then every other Element that matches.
  void Apply(std::string_view style);

protected:
  // Awake: the screen's objects exist; the style decision is taken once.
  void Awake() override;
};

}  // namespace Zukiworks::Layout
