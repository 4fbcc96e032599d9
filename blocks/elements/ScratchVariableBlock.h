#pragma once
// ScratchVariableBlock : engine::Component. The rounded outline of a reporter or slot; its colour
// recolours the outline's graphics and is applied again whenever the component is enabled.
#include <functional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class ScratchVariableBlock : public engine::Component {
public:
  engine::Color color() const { return color_; }
  void SetColor(engine::Color c);

  // Applies a colour to the outline's graphics (set by the outline's template).
  std::function<void(engine::Color)> applyColor;

protected:
  void OnEnable() override { SetColor(color_); }

private:
  engine::Color color_ = engine::Color::White();
};
