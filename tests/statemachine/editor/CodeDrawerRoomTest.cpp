// The dock's drawer and the program beside it, as a child meets them in the plain editor: a
// state dropped where the open drawer lies comes out from under it, opening another drawer over
// a state makes room for it, closing the drawer gives the program its place back, and a program
// the child moved while the drawer was open stays where the child put it.
#include <gtest/gtest.h>

#include "statemachine/editor/CodeScreenFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CodeDrawerRoom : public codetest::CodeScreenFixture {
protected:
  static engine::Rect Bounds(const GameObject* g) {
    const auto c = dynamic_cast<const engine::RectTransform&>(g->transform()).GetWorldCorners();
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }
  // How many states lie under the drawer's area.
  static int StatesUnderDrawer() {
    const engine::Rect drawer = Bounds(Find("DockClip"));
    int n = 0;
    for (State* s : States()) n += Bounds(s->gameObject()).Overlaps(drawer);
    return n;
  }
  void ToggleDrawer(int category) {
    Tap("Category " + std::to_string(category));
    Seconds(0.5);
  }
};

TEST_P(CodeDrawerRoom, TheOpenDrawerLeavesEveryStateInSight) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenNewProgram());
  // Dropped hard by the open drawer's edge, half under it.
  const engine::Rect drawer = Bounds(Find("DockClip"));
  ToggleDrawer(0);
  GameObject* item = Find("Dock action sound 1");
  ASSERT_NE(item, nullptr);
  // Up first, so the list does not take the drag for a scroll; then out to the drawer's edge.
  const Vector2 from = CentreOf(item);
  Press(from);
  MoveTo(from + Vector2{0, -30});
  for (int i = 1; i <= 10; ++i) MoveTo(from + Vector2{0, -30} + (Vector2{drawer.xMax() + 8, from.y - 30} - from - Vector2{0, -30}) * (static_cast<float>(i) / 10));
  Release({drawer.xMax() + 8, from.y - 30});
  Seconds(0.4);
  ASSERT_EQ(States().size(), 1u);
  State* state = States().front();
  Seconds(0.3);
  EXPECT_EQ(StatesUnderDrawer(), 0) << "the dropped state came out from under the open drawer";
  ToggleDrawer(0);
  const Vector2 placed = Screen(state);
  EXPECT_EQ(StatesUnderDrawer(), 1) << "closed, the program is back where the child dropped it";
  Screenshot("drawer-room-closed");

  // Another drawer over the state: the program makes room while it is open, and gets its place back.
  ToggleDrawer(6);
  EXPECT_EQ(StatesUnderDrawer(), 0) << "the time drawer leaves the state clear";
  EXPECT_GT(Screen(state).x, drawer.xMax()) << "beside the drawer";
  EXPECT_NEAR(Screen(state).y, placed.y, 1) << "sideways only";
  Screenshot("drawer-room-open");
  ToggleDrawer(6);
  EXPECT_NEAR(Screen(state).x, placed.x, 1);

  // Moved by the child while the drawer is open, the program stays where the child put it.
  ToggleDrawer(6);
  const Vector2 open = Screen(state);
  Drag(At(0.85f, 0.8f), At(0.85f, 0.8f) + Vector2{60, -40}, 8);
  Frames(3);
  ToggleDrawer(6);
  EXPECT_NEAR(Screen(state).x, open.x + 60, 2);
  EXPECT_NEAR(Screen(state).y, open.y - 40, 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeDrawerRoom, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
