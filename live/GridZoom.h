#pragma once
// GridZoom : engine::Component, IRectTransformListener. Draws the grid below it larger on a screen
// whose cells would come out small (a phone): it scales itself by `zoom` and sizes its rectangle
// to its parent, less a page margin on every side, divided by the zoom, so the grid inside it
// counts fewer, larger cells and the last column keeps clear of the screen's edge. Where the margin
// would cost a column or a row, the zoom gives way a little (never past kMostGiven) instead. At
// the ends of an axis the grid scrolls along, it can keep more than the margin clear: room for the
// scroll arrows, so no control of the view lies under them.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

class GridZoom : public engine::Component, public engine::IRectTransformListener {
public:
  static constexpr float kMinCellMm = 19;    // a cell at least this big on the device...
  static constexpr float kMostGiven = 0.08f;  // ...less at most this share, to keep a column in the margin

  float zoom() const { return zoom_; }
  // The zoom that makes a cell of `cellUnits` canvas units at least kMinCellMm on a screen of
  // `unitsPerMm`; never below 1.
  static float ZoomFor(float cellUnits, float unitsPerMm);
  // The zoom for a parent `parentUnits` long on one axis with `marginUnits` kept at each end:
  // `zoom`, or a little less where that keeps the cells it would count without the margin.
  static float KeepingCells(float zoom, float parentUnits, float marginUnits, float cellUnits);
  void OnRectTransformDimensionsChange() override { Fit(); }
  // Keeps `xMm` clear at each end of the x axis and `yMm` at each end of the y axis where that is
  // more than the page margin; fits again when either changes.
  void KeepClear(float xMm, float yMm);

protected:
  // Awake: the screen's density is known.
  void Awake() override;

private:
  void Fit();
  float least_ = 1;  // the zoom for the cell's least size
  float zoom_ = 1;
  engine::Vector2 clearMm_{};
  bool fitting_ = false;
};
