// How far the workspace slides to bring what it shows out from under a drawer, as a table.
#include <gtest/gtest.h>

#include "ui/workspace/IntoView.h"

namespace {

using engine::Rect;

TEST(ClearOf, MovesRightJustPastTheCoverAndItsMargin) {
  const Rect cover = Rect::MinMax(100, 0, 300, 500);
  struct Case {
    const char* what;
    std::vector<Rect> shown;
    float move;
  } cases[] = {
      {"nothing shown", {}, 0},
      {"clear to the right", {Rect::MinMax(330, 100, 400, 200)}, 0},
      {"within the margin", {Rect::MinMax(310, 100, 400, 200)}, 10},
      {"half under", {Rect::MinMax(250, 100, 350, 200)}, 70},
      {"wholly under", {Rect::MinMax(150, 100, 200, 200)}, 170},
      {"left of the cover, behind it in x", {Rect::MinMax(0, 100, 50, 200)}, 0},
      {"above the cover", {Rect::MinMax(250, 600, 350, 700)}, 0},
      {"the deepest one counts", {Rect::MinMax(280, 100, 350, 200), Rect::MinMax(120, 300, 180, 400), Rect::MinMax(500, 0, 600, 100)}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(workspace::ClearOf(c.shown, cover, 20), c.move);
  }
}

}  // namespace
