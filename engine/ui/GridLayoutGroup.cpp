/*
 * Works out how many rows and columns the children need, reports the size that takes, and puts
 * each child into its cell. The width request has to come before the height request: with a
 * flexible constraint the number of rows follows from the width the rectangle has by then. Placing
 * is split in the same order, with sizes set in the axis 0 step and positions on both axes in the
 * axis 1 step.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// The sum is widened because d can be INT_MAX (from FittingCells), and n + d - 1 would overflow an
// int. 7 children in 3 columns give 9 / 3 = 3 rows; no children give 0.
int CeilDiv(int n, int d) { return d <= 0 ? n : static_cast<int>((static_cast<long long>(n) + d - 1) / d); }
}  // namespace

int GridLayoutGroup::FittingCells(float available, int axis) const {
  float step = Get(cellSize_, axis) + Get(spacing_, axis);
  // Cells that take no room fit without limit, so callers must cope with INT_MAX.
  if (step <= 0) return INT_MAX;
  float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  // n cells have n - 1 gaps, so one spacing is added before dividing: 320 units with cells of 100
  // and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to
  // rounding.
  int n = SaturateToInt<int>(std::floor((available - pad + Get(spacing_, axis) + 0.001f) / step));
  return n < 1 ? 1 : n;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren().size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    minColumns = 1;
    // Aims at a roughly square block: 10 children prefer 4 columns.
    preferredColumns = SaturateToInt<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float pad = static_cast<float>(padding().horizontal());
  auto width = [&](int cols) { return pad + (cellSize_.x + spacing_.x) * static_cast<float>(cols) - spacing_.x; };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) minRows = CeilDiv(n, constraintCount_);
  else if (constraint_ == Constraint::FixedRowCount) minRows = constraintCount_;
  else minRows = CeilDiv(n, FittingCells(rect().rect().width, 0));
  float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  if (axis == 0) {
    // Sizes first; positions need both axes and are set in the vertical step.
    for (RectTransform* child : children) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  int n = static_cast<int>(children.size());
  Vector2 size = rect().rect().size();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    cellsX = FittingCells(size.x, 0);
    cellsY = FittingCells(size.y, 1);
  }
  // Relies on the order of Corner: odd values are the right corners, 2 and 3 the lower ones.
  int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int perMain, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    perMain = cellsX;
    // The block that StartOffset aligns is limited to cells in use: 2 children in a row of 5 align
    // as 2 columns. This also brings an INT_MAX count down to n.
    actualX = Clamp(cellsX, 1, n < 1 ? 1 : n);
    actualY = Clamp(cellsY, 1, CeilDiv(n, perMain) < 1 ? 1 : CeilDiv(n, perMain));
  } else {
    perMain = cellsY;
    actualY = Clamp(cellsY, 1, n < 1 ? 1 : n);
    actualX = Clamp(cellsX, 1, CeilDiv(n, perMain) < 1 ? 1 : CeilDiv(n, perMain));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis_ == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors within the used columns: with 3 of them, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
  }
}

}  // namespace engine
