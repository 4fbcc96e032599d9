/*
 * Checks when 16 x 16 frames and five-frame animations share their data and when they copy it. A
 * frame built from a grid and an animation built from frames keep the given objects, so later
 * changes show through, while SetValues copies cells. Equality compares the cells, whichever
 * objects hold them.
 */
#include <gtest/gtest.h>

#include "ui/matrix/FlowMatrix16Animation.h"
#include "ui/matrix/FlowMatrix16Frame.h"

TEST(FlowMatrix16Frame, EqualByCellsNotByGridObject) {
  FlowMatrix16Frame a, b;
  a.values->Set(3, 4, true);
  EXPECT_FALSE(a.Equals(b));
  b.values->Set(3, 4, true);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_NE(a.values, b.values);
  EXPECT_FALSE(a.Equals(static_cast<const FlowMatrix16Frame*>(nullptr)));
}

TEST(FlowMatrix16Frame, KeepsGivenGridAndCopiesOnSetValues) {
  auto grid = MakeGrid(16, 16);
  FlowMatrix16Frame shared(grid);
  grid->Set(0, 15, true);
  EXPECT_TRUE(shared.values->Get(0, 15));

  FlowMatrix16Frame copy;
  auto own = copy.values;
  copy.SetValues(*grid);
  // The frame keeps its own grid and only takes over the cells, so clearing the source below does
  // not reach it.
  EXPECT_EQ(copy.values, own);
  grid->Set(0, 15, false);
  EXPECT_TRUE(copy.values->Get(0, 15));
}

TEST(FlowMatrix16Frame, EmptyUntilAnyCellIsLit) {
  // Lights each cell alone on a fresh frame; cell 17, for example, is row 1, column 1.
  for (int cell = 0; cell < 256; ++cell) {
    FlowMatrix16Frame f;
    ASSERT_TRUE(f.Empty());
    f.values->Set(cell / 16, cell % 16, true);
    ASSERT_FALSE(f.Empty()) << cell;
  }
}

TEST(FlowMatrix16Animation, ShortArrayIsPaddedWithEmptyFramesAndShared) {
  std::vector<FlowMatrix16FramePtr> given = {std::make_shared<FlowMatrix16Frame>(), std::make_shared<FlowMatrix16Frame>(),
                                             std::make_shared<FlowMatrix16Frame>()};
  FlowMatrix16Animation anim(given);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(anim.frames[static_cast<size_t>(i)], given[static_cast<size_t>(i)]);
  EXPECT_TRUE(anim.frames[3]->Empty());
  EXPECT_TRUE(anim.frames[4]->Empty());

  FlowMatrix16Animation other;
  EXPECT_TRUE(anim.Equals(other));
  // Changed through the given frame, to show that the animation holds that same frame.
  given[1]->values->Set(7, 7, true);
  EXPECT_TRUE(anim.frames[1]->values->Get(7, 7));
  EXPECT_FALSE(anim.Equals(other));
  other.frames[1]->values->Set(7, 7, true);
  EXPECT_TRUE(anim.Equals(other));
}

TEST(FlowMatrix16Animation, ExtraFramesAreIgnored) {
  // Two frames more than an animation holds; only the first five are taken.
  std::vector<FlowMatrix16FramePtr> given(7);
  for (auto& f : given) f = std::make_shared<FlowMatrix16Frame>();
  FlowMatrix16Animation anim(given);
  EXPECT_EQ(anim.frames[4], given[4]);
  EXPECT_EQ(anim.frames.size(), 5u);
}
