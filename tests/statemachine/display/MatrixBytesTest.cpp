/*
 * Pins the layout of the bytes that EncodeMatrix and EncodeDisplay make from a boolean grid, and
 * the direction in which both turn it. With lights a few cells, and Hex writes the result as text
 * so that a mismatch reads as byte pairs. The 8x8 and 16x16 layouts differ in row order and bit
 * order, so each has its own test at rotation 0; the turn tests compare a rotated encoding with an
 * unrotated one of the moved cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "statemachine/display/MatrixBytes.h"

namespace {

BoolGrid With(int size, std::initializer_list<std::pair<int, int>> lit) {
  BoolGrid g(size, size);
  for (auto [r, c] : lit) g.Set(r, c, true);
  return g;
}

template <class B>
std::string Hex(const B& bytes) {
  return engine::HexJoin(bytes, " ");
}

TEST(MatrixBytes, MatrixCellsBecomeRowBits) {
  // One byte per row, row 0 first, with column c in bit c: cell (0, 7) sets 1 << 7 = 0x80 in byte
  // 0.
  EXPECT_EQ(Hex(MatrixBytes::EncodeMatrix(With(8, {{0, 0}}), 0)), "01 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(MatrixBytes::EncodeMatrix(With(8, {{0, 7}}), 0)), "80 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(MatrixBytes::EncodeMatrix(With(8, {{7, 0}}), 0)), "00 00 00 00 00 00 00 01");
}

TEST(MatrixBytes, QuarterTurnsMoveACorner) {
  struct Case {
    int rotation;
    std::pair<int, int> cell;
  };
  // A quarter turn takes (r, c) to (c, 7 - r), so the corner visits (0, 7), (7, 7) and (7, 0), and
  // the fourth turn brings it home.
  for (const Case& c : {Case{0, {0, 0}}, Case{1, {0, 7}}, Case{2, {7, 7}}, Case{3, {7, 0}}, Case{4, {0, 0}}}) {
    SCOPED_TRACE(c.rotation);
    EXPECT_EQ(MatrixBytes::EncodeMatrix(With(8, {{0, 0}}), c.rotation), MatrixBytes::EncodeMatrix(With(8, {c.cell}), 0));
  }
  const BoolGrid grid = With(8, {{0, 0}});
  MatrixBytes::EncodeMatrix(grid, 1);
  EXPECT_TRUE(grid.Get(0, 0));  // the grid passed in is not turned
}

TEST(MatrixBytes, DisplayLinesRunTopDownWithTheLeftmostColumnHigh) {
  const DisplayHalves topLeft = MatrixBytes::EncodeDisplay(With(16, {{15, 0}}), 0);
  EXPECT_EQ(Hex(topLeft.half0), "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(topLeft.half1), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  const DisplayHalves bottomRight = MatrixBytes::EncodeDisplay(With(16, {{0, 15}}), 0);
  EXPECT_EQ(Hex(bottomRight.half0), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(bottomRight.half1), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01");
  const DisplayHalves column8 = MatrixBytes::EncodeDisplay(With(16, {{8, 8}}), 0);
  EXPECT_EQ(column8.half0[15], 0x80);  // line 7, second byte of the line
}

TEST(MatrixBytes, DisplayTurnsLikeTheMatrix) {
  const BoolGrid corner = With(16, {{0, 0}});
  EXPECT_TRUE(MatrixBytes::Turn(corner, 1).Get(0, 15));
  EXPECT_TRUE(MatrixBytes::Turn(corner, 2).Get(15, 15));
  EXPECT_TRUE(MatrixBytes::Turn(corner, 3).Get(15, 0));
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const DisplayHalves turned = MatrixBytes::EncodeDisplay(corner, r);
    const DisplayHalves expected = MatrixBytes::EncodeDisplay(MatrixBytes::Turn(corner, r), 0);
    EXPECT_EQ(turned.half0, expected.half0);
    EXPECT_EQ(turned.half1, expected.half1);
  }
}

TEST(MatrixBytes, RowValuesRoundTrip) {
  BoolGrid g(16, 16);
  // Only bits 15 and 0 are set, so the two outer columns light and column 1 stays dark.
  MatrixBytes::SetRow(g, 3, 0x8001);
  EXPECT_TRUE(g.Get(3, 0));
  EXPECT_TRUE(g.Get(3, 15));
  EXPECT_FALSE(g.Get(3, 1));
  EXPECT_EQ(MatrixBytes::RowValue(g, 3), 0x8001);
}

}  // namespace
