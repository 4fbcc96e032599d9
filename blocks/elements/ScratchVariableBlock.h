#pragma once
// Reporter outlines, redrawn whenever their rectangle changes size.
// ScratchVariableBlock : engine::Component. Rounded ends: `left` and `right` are h/2 wide and
// `center` stretches between them; its colour tints the three graphics.
// ScratchBooleanBlock : engine::Component. A hexagon given to `body` and `border`.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class PolygonLine;

class ScratchVariableBlock : public engine::Component, public engine::IRectTransformListener {
public:
  engine::Ref<engine::RectTransform> left, right, center;

  engine::Color color() const { return color_; }
  void SetColor(engine::Color c);
  void OnRectTransformDimensionsChange() override { Refresh(); }
  void Refresh();

protected:
  void OnEnable() override {
    SetColor(color_);
    Refresh();
  }

private:
  // The graphics of the three rectangles, looked up on first use.
  const std::vector<engine::Ref<engine::Graphic>>& Graphics();
  std::vector<engine::Ref<engine::Graphic>> graphics_;
  bool graphicsFound_ = false;
  engine::Color color_ = engine::Color::White();
};

class ScratchBooleanBlock : public engine::Component, public engine::IRectTransformListener {
public:
  engine::Ref<PolygonLine> body, border;

  // The six points for a w x h rectangle, in drawing order.
  static std::vector<engine::Vector2> Hexagon(float w, float h);
  void OnRectTransformDimensionsChange() override { Refresh(); }
  void Refresh();

protected:
  void OnEnable() override { Refresh(); }
};
