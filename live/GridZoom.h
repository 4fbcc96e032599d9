#pragma once
// GridZoom : engine::Component, IRectTransformListener. Draws the grid below it larger on a screen
// whose cells would come out small (a phone): it scales itself by `zoom` and sizes its rectangle
// to its parent divided by the zoom, so it still covers its parent exactly and the grid inside it
// counts fewer, larger cells.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

class GridZoom : public engine::Component, public engine::IRectTransformListener {
public:
  static constexpr float kMinCellMm = 19;  // a cell at least this big on the device

  float zoom() const { return zoom_; }
  // The zoom that makes a cell of `cellUnits` canvas units at least kMinCellMm on a screen of
  // `unitsPerMm`; never below 1.
  static float ZoomFor(float cellUnits, float unitsPerMm);
  void OnRectTransformDimensionsChange() override { Fit(); }

protected:
  // Awake: the screen's density is known.
  void Awake() override;

private:
  void Fit();
  float zoom_ = 1;
  bool fitting_ = false;
};
