#pragma once
// ColorInheritor : engine::Component. Base of every control that takes its tint from the element it
// configures: the colour tints `graphics`; subclasses refresh their own parts in SetColor.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

class ColorInheritor : public engine::Component {
public:
  std::vector<engine::Ref<engine::Graphic>> graphics;

  virtual engine::Color color() const { return color_; }
  // Stores the colour and tints every graphic of `graphics`.
  virtual void SetColor(engine::Color c);

protected:
  // Awake: applies the stored colour through the virtual setter so subclasses refresh too.
  void Awake() override { SetColor(color_); }

  engine::Color color_ = engine::Color::Black();
};

// FlowControl : ColorInheritor. The base of the flow controls.
class FlowControl : public ColorInheritor {};

// FlowButton : FlowControl. A button that only takes the colour.
class FlowButton : public FlowControl {};
