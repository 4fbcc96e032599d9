/*
 * Turns square on/off grids by quarter turns and converts them to and from packed bits. Both
 * encoders turn a copy first and then pack it, the matrix through the same row integers that saved
 * pictures use, the display with its own reversed row and bit order.
 */
#include "statemachine/display/MatrixBytes.h"

BoolGrid MatrixBytes::Turn(const BoolGrid& grid, int rotation) {
  const int size = grid.Rows();
  BoolGrid current = grid;
  // Four turns give the grid back, so only the remainder is done.
  for (int turn = 0; turn < (rotation > 0 ? rotation % 4 : 0); ++turn) {
    // A second grid is needed because cells still to be read would be overwritten in place.
    BoolGrid next(size, size);
    for (int a = 0; a < size; ++a)
      for (int b = 0; b < size; ++b) next.Set(a, b, current.Get(size - 1 - b, a));
    current = std::move(next);
  }
  return current;
}

MatrixGlyph MatrixBytes::EncodeMatrix(const BoolGrid& grid, int rotation) {
  const BoolGrid turned = Turn(grid, rotation);
  MatrixGlyph bytes{};
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(RowValue(turned, i) & 0xFF);
  return bytes;
}

DisplayHalves MatrixBytes::EncodeDisplay(const BoolGrid& grid, int rotation) {
  const BoolGrid turned = Turn(grid, rotation);
  DisplayHalves halves;
  for (int line = 0; line < 16; ++line) {
    auto& half = line < 8 ? halves.half0 : halves.half1;
    for (int c = 0; c < 16; ++c) {
      if (!turned.Get(15 - line, c)) continue;
      auto& byte = half[static_cast<std::size_t>(2 * (line % 8) + c / 8)];
      byte = static_cast<std::uint8_t>(byte | (0x80u >> (c % 8)));
    }
  }
  return halves;
}

int MatrixBytes::RowValue(const BoolGrid& grid, int row) {
  int value = 0;
  // Stopping at bit 30 keeps the shift out of the sign bit of a 32-bit int.
  for (int j = 0; j < grid.Columns() && j < 31; ++j)
    if (grid.Get(row, j)) value |= 1 << j;
  return value;
}

void MatrixBytes::SetRow(BoolGrid& grid, int row, int value) {
  for (int j = 0; j < grid.Columns() && j < 31; ++j) grid.Set(row, j, (value >> j) & 1);
}

BoolGrid MatrixBytes::GlyphGrid(const MatrixGlyph& glyph) {
  BoolGrid grid(8, 8);
  for (int i = 0; i < 8; ++i) SetRow(grid, i, glyph[static_cast<std::size_t>(i)]);
  return grid;
}
