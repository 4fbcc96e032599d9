/*
 * Derives one zoom from the screen's density, then refits the rectangle whenever its dimensions or
 * the room to keep clear change. Each fit starts again from the least zoom found in Awake, so
 * reductions never add up.
 */
#include "live/GridZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "live/GridCells.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"

float GridZoom::ZoomFor(float cellUnits, float unitsPerMm) {
  if (cellUnits <= 0 || unitsPerMm <= 0) return 1;
  return std::max(1.0f, kMinCellMm * unitsPerMm / cellUnits);
}

float GridZoom::KeepingCells(float zoom, float parentUnits, float marginUnits, float cellUnits) {
  if (zoom <= 0 || cellUnits <= 0) return zoom;
  const float inner = parentUnits - 2 * marginUnits;
  const float without = std::floor(parentUnits / (zoom * cellUnits));
  if (without < 1 || inner <= 0 || std::floor(inner / (zoom * cellUnits)) >= without) return zoom;
  // With a parent of 1000, zoom 1 and cells of 196, 5 cells fit without margins. Margins of 20
  // leave 960, and 960 / 980 = 0.98 keeps all 5; margins of 60 would need 0.90, past the allowed
  // share, so the zoom stays and a cell is lost.
  const float kept = inner / (without * cellUnits);
  return kept >= zoom * (1 - kMostGiven) ? kept : zoom;
}

void GridZoom::Awake() {
  least_ = ZoomFor(GridCells::kCellSize, kit::Mm(gameObject(), 1));
  zoom_ = least_;
  Fit();
}

void GridZoom::KeepClear(float xMm, float yMm) {
  if (clearMm_.x == xMm && clearMm_.y == yMm) return;
  clearMm_ = {xMm, yMm};
  Fit();
}

void GridZoom::Fit() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!parent || fitting_) return;
  fitting_ = true;  // the size below changes the rectangle again
  const engine::Vector2 p = parent->size();
  const engine::Vector2 margin{kit::Mm(gameObject(), std::max(kit::Size::MarginMm, clearMm_.x)),
                               kit::Mm(gameObject(), std::max(kit::Size::MarginMm, clearMm_.y))};
  // One zoom serves both axes, so the smaller one wins.
  zoom_ = std::min(KeepingCells(least_, p.x, margin.x, GridCells::kCellSize), KeepingCells(least_, p.y, margin.y, GridCells::kCellSize));
  const engine::Vector2 inner{std::max(0.0f, p.x - 2 * margin.x), std::max(0.0f, p.y - 2 * margin.y)};
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  // With stretched anchors the size is the parent's plus this delta: for p = 1000, inner = 960 and
  // zoom 2 it is -520, giving 480 units that are drawn as 960.
  rect->SetSizeDelta(inner * (1 / zoom_) - p);
  rect->SetLocalScale({zoom_, zoom_, 1});
  fitting_ = false;
}
