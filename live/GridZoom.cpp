#include "live/GridZoom.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "live/GridCells.h"
#include "ui/kit/Density.h"

float GridZoom::ZoomFor(float cellUnits, float unitsPerMm) {
  if (cellUnits <= 0 || unitsPerMm <= 0) return 1;
  return std::max(1.0f, kMinCellMm * unitsPerMm / cellUnits);
}

void GridZoom::Awake() {
  zoom_ = ZoomFor(GridCells::kCellSize, kit::Mm(gameObject(), 1));
  Fit();
}

void GridZoom::Fit() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!parent || fitting_) return;
  fitting_ = true;  // the size below changes the rectangle again
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta(parent->size() * (1 / zoom_ - 1));
  rect->SetLocalScale({zoom_, zoom_, 1});
  fitting_ = false;
}
