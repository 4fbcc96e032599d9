#pragma once
// CanvasScaler : Component — sets its canvas's scale factor every frame (before layout) and at
// each start point, from the screen size.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                     // constant pixel size; ≤ 0 or not finite means 1
  Vector2 referenceResolution{800, 600};     // scale with screen size
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;              // 0 width, 1 height, blended logarithmically
  float referencePixelsPerUnit = 100;

  // The scale for a screen of `screen` pixels.
  float ComputeScale(Vector2 screen) const;
  // Applies the scale to the canvas on this object.
  void Handle();
  // Every enabled scaler, then every root canvas's placement.
  static void UpdateAll();

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
