/*
 * Keeps a row-major table of taken cells and finds where a rectangle of w x h cells can go. The
 * searches only read the table: a place they return is not taken until SetCells marks it. Resize
 * and Reset drop every mark, while Grow carries the marks over, so after the first two the
 * rectangles have to be marked again.
 */
#include "live/GridCells.h"

#include <algorithm>
#include <cmath>

std::optional<GridSize> GridCells::Fit(float usableWidth, float usableHeight) {
  // Partial cells are dropped: 1000 x 500 units give 5 columns and 2 rows.
  const float columns = std::floor(usableWidth / kCellSize);
  const float rows = std::floor(usableHeight / kCellSize);
  // Also refuses NaN: a comparison with it is false.
  if (!(columns >= 1 && rows >= 1)) return std::nullopt;
  constexpr float kMost = 1 << 16;  // far past any screen; keeps the cast defined
  return GridSize{static_cast<int>(std::min(columns, kMost)), static_cast<int>(std::min(rows, kMost))};
}

bool GridCells::Resize(float usableWidth, float usableHeight) {
  const auto fit = Fit(usableWidth, usableHeight);
  if (!fit || (fit->columns == width_ && fit->rows == height_)) return false;
  Reset(fit->columns, fit->rows);
  return true;
}

void GridCells::Grow(int columns, int rows) {
  columns = std::max(columns, width_);
  rows = std::max(rows, height_);
  if (columns == width_ && rows == height_) return;
  // A cell's index depends on the width, so marks are copied one by one: going from 3 to 5
  // columns, cell (1, 2) moves from index 7 to index 11. The old width has to stay in place until
  // the copy is done, because Taken reads through it.
  std::vector<bool> grown(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      grown[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)] = Taken(x, y);
  width_ = columns;
  height_ = rows;
  cells_ = std::move(grown);
}

void GridCells::Reset(int columns, int rows) {
  width_ = columns < 0 ? 0 : columns;
  height_ = rows < 0 ? 0 : rows;
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), false);
}

bool GridCells::Taken(int x, int y) const {
  // Outside the table nothing counts as taken, so a free answer here does not mean that the cell
  // exists; IsEmptyFor checks the bounds itself first.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

bool GridCells::IsEmptyFor(int x, int y, int w, int h) const {
  if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column)
      if (Taken(column, row)) return false;
  return true;
}

void GridCells::SetCells(int x, int y, int w, int h, bool value) {
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column) {
      if (column < 0 || row < 0 || column >= width_ || row >= height_) continue;
      cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)] = value;
    }
}

std::optional<CellPos> GridCells::FirstFit(CellPos own, int w, int h) const {
  if (IsEmptyFor(own.x, own.y, w, h)) return own;
  // A rectangle larger than the table makes a loop bound negative, so nothing is tried and the
  // result is nullopt.
  for (int row = 0; row <= height_ - h; ++row)
    for (int column = 0; column <= width_ - w; ++column)
      if (IsEmptyFor(column, row, w, h)) return CellPos{column, row};
  return std::nullopt;
}

std::optional<CellPos> GridCells::FindNearestEmpty(int x, int y, int w, int h) const {
  // Per direction d: the candidate is (x + A[d].0 * r + A[d].1 * i, y + B[d].0 * r + B[d].1 * i).
  static constexpr int A[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  // At i = 0 the four directions give the cells right, above, left and below at distance r;
  // growing i walks on anticlockwise. For r = 2, i = 1 they are (x+2, y+1), (x-1, y+2), (x-2, y-1)
  // and (x+1, y-2). Ring 0 is the start itself, so a free start is returned unchanged.
  static constexpr int B[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (int r = 0; r < width_; ++r)
    for (int i = 0; i <= r; ++i)
      for (int d = 0; d < 4; ++d) {
        const int cx = x + A[d][0] * r + A[d][1] * i;
        const int cy = y + B[d][0] * r + B[d][1] * i;
        if (IsEmptyFor(cx, cy, w, h)) return CellPos{cx, cy};
      }
  return std::nullopt;
}
