#pragma once
// Grid : engine::Component, IRectTransformListener. The live screen's occupancy grid: sizes its
// rectangle to whole cells of its parent, places the controls (ZukiComponent children), finds the
// nearest free place for a dragged control and shows where it would land. One drag at a time.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "live/GridCells.h"

class ZukiComponent;

struct GridView {
  engine::Ref<engine::Image> highlight{};      // shown while dragging; optional
  engine::Ref<engine::GameObject> playButton{};  // hidden while a drag is under way; optional
};

class Grid : public engine::Component, public engine::IRectTransformListener {
public:
  static constexpr float kCellSize = GridCells::kCellSize;
  static constexpr float kHighlightMargin = 12;  // the highlight is this much larger than its cells

  explicit Grid(GridView view = {}) : view_(std::move(view)) {}

  int width() const { return cells_.width(); }
  int height() const { return cells_.height(); }
  const GridCells& cells() const { return cells_; }
  bool dragging() const { return drag_; }
  // Set when a control is dropped; the screen saves on leaving when it is set (one grid per screen).
  bool projectChanged = false;

  // Puts the control at its own place when free, else at the first free place; false (the control
  // stays and takes no cells) when nothing fits.
  bool PlaceComponent(ZukiComponent& component, bool animated);
  // Every control of the screen, in scene order.
  void PlaceComponents();
  bool IsEmptyForComponent(int x, int y, const ZukiComponent& component) const;
  void TakeCells(const ZukiComponent& component);
  void FreeCells(const ZukiComponent& component);
  // Ring search from (x, y); stores the found place in the control's x, y.
  bool FindNearestEmpty(int x, int y, ZukiComponent& component) const;
  // The cell under the control's current position, clamped so the control stays on the grid.
  CellPos ComponentToGrid(const ZukiComponent& component) const;
  // The grid-local position that centres the control on its cells at (x, y).
  engine::Vector2 GridToComponent(const ZukiComponent& component, int x, int y) const;
  // False when another drag is under way.
  bool StartDrag();
  void EndDrag();
  void HightlightComponent(const ZukiComponent& component, int x, int y);

  // Sizes the grid from its parent now (the screen calls it after a layout change it makes itself).
  void Resize();
  void OnRectTransformDimensionsChange() override;

protected:
  // Awake: the rectangle exists; its size offset is remembered as the screen made it.
  void Awake() override;
  // Start: the parent has its size; the grid takes whole cells of it.
  void Start() override { Resize(); }

private:
  engine::RectTransform* rect() const;
  void ShowDragParts(bool dragging);

  GridView view_;
  GridCells cells_;
  engine::Vector2 originalSizeDelta_{};
  bool drag_ = false;
  bool resizing_ = false;
};
