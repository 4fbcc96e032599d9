// The dock's drawer and the program beside it, as a child meets them in the plain editor: a
// state dropped where the open drawer lies comes out from under it, opening another drawer over
// a state makes room for it, closing the drawer gives the program its place back, and a program
// the child moved while the drawer was open stays where the child put it. A program wider than the
// room beside the drawer zooms out (never past the editor's smallest zoom) so every state stays
// whole, also when a state grows and pushes its neighbours, and the view comes back as it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/StartFlag.h"
#include "ui/workspace/WorkspaceScaler.h"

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
  // The workspace right of the open drawer: where a state is whole in sight.
  static engine::Rect Room() {
    const engine::Rect area = Bounds(Find("Workspace"));
    return engine::Rect::MinMax(Bounds(Find("DockClip")).xMax(), area.yMin(), area.xMax(), area.yMax());
  }
  static bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }
  static float Zoom() { return Find("Content")->transform().localScale().x; }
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

TEST_P(CodeDrawerRoom, EveryStateStaysWholeBesideTheOpenDrawerAndTheViewComesBack) {
  Connect();
  struct Case {
    const char* name;
    std::vector<Vector2> at;  // the states' centres: fractions of the workspace, or canvas units from the first
    bool units = false;       // `at` past the first in canvas units from the first state
    int grows = -1;           // the state that takes a sound and a motor while the drawer is open
    bool zooms = false;       // the program is wider than the room: the view zooms out
  } cases[] = {
      {"a short row slides", {{0.3f, 0.5f}, {0.55f, 0.5f}}},
      // The drawer pushed the rightmost state off the screen's edge.
      {"a row across the workspace zooms out", {{0.12f, 0.5f}, {0.38f, 0.5f}, {0.64f, 0.5f}, {0.9f, 0.5f}}, false, -1, true},
      {"opposite corners zoom out", {{0.2f, 0.15f}, {0.85f, 0.88f}}, false, -1, true},
      // The start flag stands above its state, past the state's box.
      {"a row along the top edge", {{0.3f, 0.93f}, {0.55f, 0.93f}}},
      // The state on the far side of a pushed one went under the drawer.
      {"a state grows and pushes both neighbours", {{0.55f, 0.5f}, {-260, 0}, {260, 0}}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenNewProgram());
    std::vector<State*> states;
    for (const Vector2& p : c.at) {
      State* s = StateAt(states.empty() || !c.units ? p.x : 0.5f, states.empty() || !c.units ? p.y : 0.5f, states.empty() ? "light" : "blink");
      if (c.units && !states.empty()) s->transform().SetLocalPosition(states.front()->transform().localPosition() + engine::Vector3{p.x, p.y, 0});
      states.push_back(s);
    }
    if (c.grows >= 0)
      states[c.grows]->GetComponent<ActionContainer>()->PinAction(ActionTile("standby", Top()->container())->GetComponent<::Action>(), false);
    Seconds(0.5);
    std::vector<engine::Rect> before;
    for (State* s : states) before.push_back(Bounds(s->gameObject()));
    const float zoom = Zoom();

    ToggleDrawer(Dock::Sounds);
    if (c.grows >= 0) {
      DragFromDock(Dock::Sounds, "Dock action sound 1", Screen(states[c.grows]));
      DragFromDock(Dock::Movement, "Dock action motor", Screen(states[c.grows]));
      Seconds(0.8);  // the state grows, pushes, and the program glides
      ASSERT_EQ(states[c.grows]->GetComponent<ActionContainer>()->Count(), 4);
    }
    Screenshot(std::string("drawer-room-fit-") + std::to_string(&c - cases));
    for (std::size_t i = 0; i < states.size(); ++i)
      EXPECT_TRUE(Within(Bounds(states[i]->gameObject()), Room())) << "state " << i << " not whole beside the open drawer";
    for (const StartFlag* f : engine::Scene::FindObjectsOfType<StartFlag>()) {
      if (f->flag.Get() && f->flag.Get()->activeInHierarchy()) {
        EXPECT_TRUE(Within(Bounds(f->flag.Get()), Room())) << "the start flag not whole";
      }
    }
    EXPECT_GE(Zoom(), workspace::WorkspaceScaler::MaxScale - 1e-4f) << "within the editor's zoom";
    if (c.zooms) {
      EXPECT_LT(Zoom(), zoom - 0.01f) << "the program zooms out to fit";
    } else if (c.grows < 0) {
      EXPECT_FLOAT_EQ(Zoom(), zoom) << "a program that fits keeps its zoom";
    }

    if (c.grows >= 0) continue;  // what grew has no place to come back to
    ToggleDrawer(Dock::Sounds);
    EXPECT_FLOAT_EQ(Zoom(), zoom) << "closed, the zoom comes back";
    for (std::size_t i = 0; i < states.size(); ++i) {
      EXPECT_NEAR(Bounds(states[i]->gameObject()).xMin(), before[i].xMin(), 1) << "state " << i;
      EXPECT_NEAR(Bounds(states[i]->gameObject()).yMin(), before[i].yMin(), 1) << "state " << i;
    }
  }
}

// Wider than the room even at the smallest zoom: the program's left end stands beside the drawer,
// none of it under it.
TEST_P(CodeDrawerRoom, AProgramWiderThanTheSmallestZoomStartsBesideTheOpenDrawer) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenNewProgram());
  std::vector<State*> states{StateAt(0.5f, 0.5f, "light")};
  for (float x : {-1800.0f, -900.0f, 900.0f, 1800.0f}) {
    states.push_back(StateAt(0.5f, 0.5f, "blink"));
    states.back()->transform().SetLocalPosition(states.front()->transform().localPosition() + engine::Vector3{x, 0, 0});
  }
  Seconds(0.5);
  ToggleDrawer(Dock::Lights);
  Screenshot("drawer-room-widest");
  EXPECT_FLOAT_EQ(Zoom(), workspace::WorkspaceScaler::MaxScale);
  EXPECT_EQ(StatesUnderDrawer(), 0);
  EXPECT_TRUE(Within(Bounds(states[1]->gameObject()), Room())) << "the leftmost state whole beside the drawer";
  ToggleDrawer(Dock::Lights);
  EXPECT_FLOAT_EQ(Zoom(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeDrawerRoom, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
