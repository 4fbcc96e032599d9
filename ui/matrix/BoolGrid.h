#pragma once
// A rectangular grid of on/off cells indexed [row, column], the image format of the LED painters.
// Grids are shared by handle: a frame or painter that is given a grid keeps that very grid, so
// changes made through one holder show in the others.
#include <memory>
#include <vector>

class BoolGrid {
public:
  BoolGrid() = default;
  BoolGrid(int rows, int columns) : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns),
                                    cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), false) {}

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool InRange(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
  // Out-of-range reads give false; out-of-range writes are ignored.
  bool Get(int row, int column) const { return InRange(row, column) && cells_[Index(row, column)]; }
  void Set(int row, int column, bool on) {
    if (InRange(row, column)) cells_[Index(row, column)] = on;
  }
  bool Any() const {
    for (bool c : cells_)
      if (c) return true;
    return false;
  }
  friend bool operator==(const BoolGrid&, const BoolGrid&) = default;

private:
  size_t Index(int row, int column) const { return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column); }
  int rows_ = 0, columns_ = 0;
  std::vector<bool> cells_;
};

using BoolGridPtr = std::shared_ptr<BoolGrid>;

inline BoolGridPtr MakeGrid(int rows, int columns) { return std::make_shared<BoolGrid>(rows, columns); }
