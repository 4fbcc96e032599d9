// How far the workspace slides to bring what it shows out from under a drawer, as a table.
#include <gtest/gtest.h>

#include "ui/workspace/IntoView.h"

namespace {

using engine::Rect;

// A box that overlaps the cover, widened by the margin on its right, has to move until its left
// edge is at 300 + 20 = 320: one starting at 250 moves 70. Boxes wholly left of the cover or above
// it ask for nothing, and of several the largest move wins, here 320 - 120 = 200.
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

// What shows is 0..1000 with a margin of 20 (the room 20..980); the boxes are states along one axis.
TEST(FewestCut, LeavesEachBoxWholeOrOutOfSightAndShowsTheMost) {
  // A box is whole inside the room but out of sight only beyond the shown range, so the two spans
  // differ by the margin. With boxes at 100 and 950, the move of -120 would bring the second in
  // but cut the first at -20, so +50 pushes the second out to 1000. With both edges cut, -50 and
  // +70 each leave two boxes whole, and the smaller is taken.
  const workspace::Span room{20, 980}, shown{0, 1000};
  struct Case {
    const char* what;
    std::vector<workspace::Span> boxes;
    float slackLo, slackHi;
    float move;
  } cases[] = {
      {"all whole: it stays", {{100, 200}, {700, 800}}, -50, 50, 0},
      {"one cut at the top edge comes in", {{100, 200}, {900, 1040}}, -100, 100, -60},
      {"one cut at the foot comes in", {{-40, 60}, {500, 600}}, -100, 100, 60},
      {"no room to bring it in: it goes out of sight", {{100, 250}, {950, 1100}}, -120, 60, 50},
      {"no slack: it stays", {{900, 1040}}, 0, 0, 0},
      {"cut at both edges: the smaller of the moves that show the most", {{-50, 50}, {300, 400}, {930, 1030}}, -80, 80, -50},
      {"larger than the view: it stays as it was", {{-100, 1100}}, -50, 50, 0},
      {"an empty slack range moves nothing", {{900, 1040}}, 10, -10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(workspace::FewestCut(c.boxes, room, shown, c.slackLo, c.slackHi), c.move);
  }
}

}  // namespace
