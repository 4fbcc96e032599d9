#include "live/GridCells.h"
#include "live/GridZoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid drawn as text, top row first: '#' taken, '.' free.
GridCells Drawn(const std::vector<std::string>& rows) {
  GridCells grid;
  grid.Reset(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (std::size_t line = 0; line < rows.size(); ++line)
    for (std::size_t column = 0; column < rows[line].size(); ++column)
      if (rows[line][column] == '#')
        grid.SetCells(static_cast<int>(column), static_cast<int>(rows.size() - 1 - line), 1, 1, true);
  return grid;
}

}  // namespace

TEST(GridCells, SizesInWholeCells) {
  struct Case {
    float w, h;
    int columns, rows;
    bool changed;
  };
  const Case cases[] = {
      {1000, 700, 5, 3, true},   // trimmed to 980 x 588
      {196, 196, 1, 1, true},    // exactly one cell
      {195.9f, 900, 0, 0, false},  // under a column: nothing changes
      {900, 100, 0, 0, false},
      {1960, 1176, 10, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    GridCells grid;
    EXPECT_EQ(grid.Resize(c.w, c.h), c.changed);
    EXPECT_EQ(grid.width(), c.columns);
    EXPECT_EQ(grid.height(), c.rows);
  }
  GridCells grid;
  grid.Resize(1000, 700);
  grid.SetCells(0, 0, 1, 1, true);
  EXPECT_FALSE(grid.Resize(1100, 780)) << "the same cell count keeps the table";
  EXPECT_TRUE(grid.Taken(0, 0));
  EXPECT_TRUE(grid.Resize(800, 700));
  EXPECT_FALSE(grid.Taken(0, 0)) << "a new size starts all free";
}

TEST(GridCells, WritesNoCellOutsideTheGrid) {
  GridCells grid;
  grid.Reset(3, 2);
  grid.SetCells(-5, -5, 20, 20, true);  // a loaded file's wild place
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(grid.Taken(x, y));
  EXPECT_FALSE(grid.Taken(3, 0));
  EXPECT_FALSE(grid.IsEmptyFor(-1, 0, 1, 1));
  grid.SetCells(1, 1, 9, 9, false);
  EXPECT_TRUE(grid.IsEmptyFor(1, 1, 2, 1));
  EXPECT_FALSE(grid.IsEmptyFor(1, 1, 3, 1)) << "runs past the right edge";
}

TEST(GridCells, FirstFitFromBottomLeftAlongTheRow) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    CellPos own;
    int w, h;
    std::optional<CellPos> expected;
  };
  const Case cases[] = {
      {"own place free", {"....", "...."}, {2, 1}, 2, 1, CellPos{2, 1}},
      {"own place taken: row 0 first", {"....", "#..."}, {0, 0}, 2, 1, CellPos{1, 0}},
      {"row 0 full: first free column of row 1", {"#...", "#.#."}, {0, 0}, 2, 1, CellPos{1, 1}},
      {"own place runs off the grid", {"....", "...."}, {3, 0}, 2, 1, CellPos{0, 0}},
      {"nothing fits", {"#.#.", ".#.#"}, {0, 0}, 2, 1, std::nullopt},
      {"larger than the grid", {"....", "...."}, {0, 0}, 5, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drawn(c.rows).FirstFit(c.own, c.w, c.h), c.expected);
  }
}

// The exact order of the ring search, one taken cell at a time: each case takes every candidate
// before the expected one, so the search must land on it next.
TEST(GridCells, RingSearchTriesCellsInItsFixedOrder) {
  GridCells grid;
  grid.Reset(7, 7);
  const CellPos order[] = {{2, 2}, {3, 2}, {2, 3}, {1, 2}, {2, 1}, {3, 3}, {1, 3}, {1, 1}, {3, 1},
                           {4, 2}, {2, 4}, {0, 2}, {2, 0}, {4, 3}, {1, 4}, {0, 1}, {3, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}};
  for (const CellPos& next : order) {
    SCOPED_TRACE(std::to_string(next.x) + "," + std::to_string(next.y));
    EXPECT_EQ(grid.FindNearestEmpty(2, 2, 1, 1), next);
    grid.SetCells(next.x, next.y, 1, 1, true);
  }
}

TEST(GridCells, RingSearchSkipsTheCellsItsRingsNeverTry) {
  // Rings 0 and 1 around (3, 3) taken; of ring 2 only the listed cells are free.
  struct Case {
    const char* name;
    std::vector<CellPos> freeInRing2;
    std::optional<CellPos> expected;
  };
  const Case cases[] = {
      {"axis cell wins over the corner-side cell", {{5, 2}, {5, 3}}, CellPos{5, 3}},
      {"an untried cell of ring 2 sends the search to ring 3", {{5, 2}}, CellPos{6, 3}},
      {"the other skipped cells", {{4, 5}, {1, 4}, {2, 1}}, CellPos{6, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridCells grid;
    grid.Reset(7, 7);
    grid.SetCells(1, 1, 5, 5, true);  // rings 0, 1 and 2
    for (const CellPos& p : c.freeInRing2) grid.SetCells(p.x, p.y, 1, 1, false);
    EXPECT_EQ(grid.FindNearestEmpty(3, 3, 1, 1), c.expected);
  }
}

TEST(GridCells, RingSearchIsBoundByTheColumnCount) {
  // A tall grid: the only free cell is six rows up, beyond ring width - 1 = 1.
  GridCells grid;
  grid.Reset(2, 8);
  grid.SetCells(0, 0, 2, 7, true);
  EXPECT_EQ(grid.FindNearestEmpty(0, 0, 1, 1), std::nullopt);
  EXPECT_EQ(grid.FindNearestEmpty(0, 6, 1, 1), (CellPos{0, 7}));
  // A 2 x 2 control near the right edge finds the place whose corner is a candidate.
  GridCells wide;
  wide.Reset(4, 3);
  EXPECT_EQ(wide.FindNearestEmpty(3, 2, 2, 2), (CellPos{2, 1}));
}

// The zoom gives way a little where a page margin would cost a column, and only a little.
TEST(GridZoom, GivesWayALittleToKeepAColumnInsideTheMargin) {
  struct Case {
    const char* what;
    float zoom, parent, margin;
    float expected;
  };
  constexpr float cell = GridCells::kCellSize;
  const Case cases[] = {
      {"the margin fits in what the cells leave", 1, 5 * cell + 100, 40, 1},
      {"a margin that costs a column: the cells shrink to keep it", 1, 5 * cell + 10, 40, (5 * cell + 10 - 80) / (5 * cell)},
      {"keeping it would shrink them too far: the column goes", 1, 5 * cell + 10, 200, 1},
      {"a zoomed grid keeps its column the same way", 1.2f, 8 * 1.2f * cell + 5, 47, (8 * 1.2f * cell + 5 - 94) / (8 * cell)},
      {"under one cell nothing changes", 1, cell - 1, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float z = GridZoom::KeepingCells(c.zoom, c.parent, c.margin, cell);
    EXPECT_NEAR(z, c.expected, 1e-4f);
    EXPECT_GE(z, c.zoom * (1 - GridZoom::kMostGiven) - 1e-4f);
  }
}
