#pragma once
// GridCells: the occupancy table of the live screen's grid, in whole cells. Row 0 is the bottom
// row, column 0 the left column. Pure arithmetic, no scene: the Grid component owns one.
#include <optional>
#include <vector>

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};

struct GridSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const GridSize&) const = default;
};

class GridCells {
public:
  static constexpr float kCellSize = 196;  // canvas units per cell side

  int width() const { return width_; }
  int height() const { return height_; }

  // Columns and rows that fit whole into the usable size; nullopt under one cell either way.
  static std::optional<GridSize> Fit(float usableWidth, float usableHeight);
  // Columns and rows that fit whole into the usable size. A size of under one cell either way,
  // or the size the table already has, changes nothing and returns false; otherwise the table
  // becomes all free at the new size.
  bool Resize(float usableWidth, float usableHeight);
  // Makes the table at least columns x rows; the new cells are free and every mark keeps its cell.
  void Grow(int columns, int rows);
  // Sets the size directly (tests, and a screen whose size is known up front); all free.
  void Reset(int columns, int rows);

  bool Taken(int x, int y) const;
  // False when the w x h rectangle at (x, y) leaves the grid or any of its cells is taken.
  bool IsEmptyFor(int x, int y, int w, int h) const;
  // Marks the rectangle; cells outside the grid are skipped.
  void SetCells(int x, int y, int w, int h, bool value);

  // The component's own place when free, else the first free place counted from the bottom row
  // and the left column; nullopt when nothing fits.
  std::optional<CellPos> FirstFit(CellPos own, int w, int h) const;
  // Ring search around (x, y). Each side of ring r is walked from its axis cell towards one corner
  // only, so from r = 2 on some cells of a ring are never tried; that order is what users know
  // from dragging and is kept. Rings run up to the column count.
  std::optional<CellPos> FindNearestEmpty(int x, int y, int w, int h) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<bool> cells_;  // row-major: y * width_ + x
};
