#pragma once
// Grid : engine::Component, IRectTransformListener. The live screen's occupancy grid: sizes its
// rectangle to whole cells of its parent, places the controls (ZukiComponent children), finds the
// nearest free place for a dragged control and shows where it would land. One drag at a time.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "live/GridCells.h"

class ZukiComponent;

struct GridView {
  engine::Ref<engine::Image> highlight{};      // shown while dragging; optional
  engine::Ref<engine::GameObject> playButton{};  // hidden while a drag is under way; optional
  // The view the grid scrolls in once it is larger than its parent; optional. With one, a control
  // that finds no free place widens the grid instead of staying without cells.
  engine::Ref<engine::ScrollRect> scroll{};
  // Clips the controls to the view, but not while one is dragged (it may be on its way to the
  // menu); optional.
  engine::Ref<engine::RectMask> clip{};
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

  // Puts the control at its own place when free (a place past the rows: its column, in the farthest
  // rows that hold it), else at the first free place; false (the control stays and takes no cells)
  // when nothing fits.
  bool PlaceComponent(ZukiComponent& component, bool animated);
  // The controls on the grid (its children), in their order; the inactive ones too when asked.
  std::vector<ZukiComponent*> Controls(bool includeInactive = false) const;
  // Every control on the grid: first each at its own place where that is free, then the rest, in
  // their order, at the first free place.
  void PlaceComponents();
  // Puts each control that holds no cells at its own place where that is free, and no other.
  void TakeOwnPlaces();
  // Places the control as PlaceComponent does; when nothing fits, the grid grows by columns at its
  // right end (and by rows for a control taller than the grid) until it does, and scrolls.
  // Without a scroll view it is PlaceComponent.
  bool KeepComponent(ZukiComponent& component);
  // A layout from a wider screen keeps its arrangement: with a scroll view the table widens to the
  // columns its controls' places lie in (up to twice its own; a place farther off falls back to
  // the first free one), so each finds its own place before any takes another's. A new table does
  // it by itself; a screen that reads a layout calls it once all its controls are made.
  void WidenToSavedColumns();
  // The cells that fit whole into the grid's parent; the table is larger when it grew.
  GridSize visible() const { return visible_; }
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
  // LateUpdate: this frame's drags have moved their controls; the clip follows whether one is held.
  void LateUpdate() override;

private:
  engine::RectTransform* rect() const;
  CellPos OwnPlace(const ZukiComponent& component) const;
  void ShowDragParts(bool dragging);
  // Grows the table for every control that holds no cells (with a scroll view only).
  void KeepUnplaced();
  // Sizes the rectangle to the table; a table larger than the parent starts at the parent's left
  // and top edges and scrolls along the axes it overflows.
  void SizeToCells(bool tableChanged);
  // Every placed control moves to where its cells now lie.
  void SetPlaced();

  GridView view_;
  GridCells cells_;
  engine::Vector2 originalSizeDelta_{};
  engine::Vector2 originalPosition_{};
  engine::Vector2 usable_{};  // the parent's size plus the original size offset, at the last resize
  GridSize visible_{};
  bool drag_ = false;
  bool resizing_ = false;
};
