#pragma once
// MatrixBytes: how the painters' on/off grids become the bytes of the robot's LED commands.
//
// Grids are [row, column] with row 0 the lowest row on screen and column 0 the leftmost. One
// quarter turn (90 degrees counter-clockwise on screen) moves cell [r, c] to [c, size - 1 - r].
//  - 8x8 matrix: byte i is row i, bit j (value 2^j) is the cell [i, j]. The font uses it too.
//  - 16x16 display: line L (0 = top row on screen) is grid row 15 - L, held by half L / 8 in bytes
//    2 (L mod 8) (columns 0-7) and 2 (L mod 8) + 1 (columns 8-15); column c is bit 7 - (c mod 8).
#include <array>
#include <cstdint>

#include "statemachine/display/MatrixFont.h"
#include "ui/matrix/BoolGrid.h"

// The two 16-byte halves of one display picture, in the order the robot loads them.
struct DisplayHalves {
  std::array<std::uint8_t, 16> half0{};
  std::array<std::uint8_t, 16> half1{};
};

class MatrixBytes {
public:
  // A new square grid of `grid` turned `rotation` quarter turns (0 or less: an unturned copy).
  static BoolGrid Turn(const BoolGrid& grid, int rotation);

  // The 8 matrix bytes of an 8x8 grid after `rotation` quarter turns; the grid is not changed.
  static MatrixGlyph EncodeMatrix(const BoolGrid& grid, int rotation);
  // The two display halves of a 16x16 grid after `rotation` quarter turns; the grid is not changed.
  static DisplayHalves EncodeDisplay(const BoolGrid& grid, int rotation);

  // Saved pictures keep one integer per row: bit j of row i is the cell [i, j] of the unturned grid.
  static int RowValue(const BoolGrid& grid, int row);
  static void SetRow(BoolGrid& grid, int row, int value);

  // The glyph as an 8x8 grid in the matrix layout (cell [i, j] = bit j of byte i).
  static BoolGrid GlyphGrid(const MatrixGlyph& glyph);
};
