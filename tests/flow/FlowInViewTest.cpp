// The flow drawing stays where the child can see it: four nodes dropped in quick succession onto
// the start state while it still grows leave it resting where it was (it used to sail off under
// the dock and off the screen for ever), and the program saved and reopened is the one made; the
// finger scrolling the background, zoomed in or out, never takes the drawing off the workspace
// (a node's width round a state's middle stays); a program saved far from where the view starts
// opens with its start state in sight, and leaving saves it as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlowScreenFixture.h"
#include "flow/FlowProjectXml.h"
#include "flow/OrreryProject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace flowtest {
namespace {

using engine::Rect;

Rect ScreenRect(const GameObject* o) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*o->rectTransform<engine::RectTransform>(), canvas ? canvas->eventCamera() : nullptr);
}

class FlowInViewTest : public FlowScreenTest {
protected:
  static Rect Area() { return ScreenRect(Find("Workspace")); }
  // How much of a node's disc round a state's middle shows on the workspace area at most, in
  // pixels across and up.
  static Vector2 DrawingShown() {
    const Rect area = Area();
    Vector2 most{0, 0};
    for (const auto& s : Program().states()) {
      const float r = flow::FlowProgram::kNodeSize / 2;
      const Vector2 a = ScreenOf(s->position - Vector2{r, r}), b = ScreenOf(s->position + Vector2{r, r});
      const float w = std::min(std::max(a.x, b.x), area.xMax()) - std::max(std::min(a.x, b.x), area.xMin());
      const float h = std::min(std::max(a.y, b.y), area.yMax()) - std::max(std::min(a.y, b.y), area.yMin());
      if (w > 0 && h > 0) most = {std::max(most.x, w), std::max(most.y, h)};
    }
    return most;
  }
  static float NodeOnScreen() { return std::fabs(ScreenOf({flow::FlowProgram::kNodeSize, 0}).x - ScreenOf({0, 0}).x); }
};

TEST_P(FlowInViewTest, FourQuickDropsOnTheGrowingStartStateLeaveItWhereItWas) {
  NewProgramFromHub();
  flow::FlowState* start = Program().StartState();
  ASSERT_NE(start, nullptr);
  const Vector2 first = start->position;
  const Vector2 onScreen = ScreenOf(first);
  Tap("Category Sounds");
  Seconds(0.3);
  // Each sound goes to where the start state first showed, as a finger puts it there (a few
  // pixels apart), a tenth of a second after the last one landed: the state is still growing
  // round the nodes before.
  const Vector2 finger[4] = {{0, 0}, {9, -6}, {-7, -11}, {5, 8}};
  for (int i = 0; i < 4; ++i) {
    GameObject* item = Find("Dock PlaySound " + std::to_string(i));
    ASSERT_NE(item, nullptr);
    Drag(CentreOf(item), onScreen + finger[i], 10);
    Frames(6);
  }
  ASSERT_EQ(Program().states().size(), 1u);
  ASSERT_EQ(start->ActionsCount(), 4);
  Tap("Category Sounds");  // the dock closes: nothing covers the drawing
  EXPECT_TRUE(RunUntil([] { return Program().resting(); }, 6)) << "the layout comes to rest";
  Seconds(5);
  EXPECT_TRUE(Program().resting());
  EXPECT_LT(Vector2::Distance(start->position, first), flow::FlowProgram::kNodeSize) << "the state stays where the nodes went";
  const Rect area = ScreenRect(Find("Workspace"));
  EXPECT_TRUE(area.Contains(ScreenOf(start->position))) << "the state shows on the workspace, clear of the bars";
  Screenshot("flow-four-quick-drops");

  // Saved on leaving: the file holds the state and its four nodes where they rest. Opened again
  // from its card, the drawing is the one saved and stays at rest where it was.
  const flow::FlowProjectXml made = flow::FlowProjectXml::From(Program());
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  const auto files = flow::OrreryProject::Load();
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files[0].states.size(), 1u);
  const flow::FlowStateXml& saved = files[0].states[0];
  EXPECT_TRUE(saved.start);
  EXPECT_NEAR(saved.position.x, made.states[0].position.x, 0.01f);
  EXPECT_NEAR(saved.position.y, made.states[0].position.y, 0.01f);
  ASSERT_EQ(saved.actions.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("node " + std::to_string(i));
    EXPECT_EQ(saved.actions[i].data.index, static_cast<int>(i));
    EXPECT_LT(Vector2::Distance(saved.actions[i].position, made.states[0].actions[i].position), 0.01f);
  }
  Seconds(1);
  Tap(Find("Open"));
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(3);
  ASSERT_EQ(Program().states().size(), 1u);
  flow::FlowState* reopened = Program().StartState();
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->ActionsCount(), 4);
  Seconds(3);
  EXPECT_LT(Vector2::Distance(reopened->position, saved.position), 3.0f) << "the reopened program stays at rest";
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_LT(Vector2::Distance(reopened->actions[i]->Local(), saved.actions[i].position), 3.0f) << "node " << i;
  EXPECT_TRUE(ScreenRect(Find("Workspace")).Contains(ScreenOf(reopened->position)));
}

// The dock's open rows cover the workspace's lower part: the drawing rises clear of them while
// they are open, so every node stays in sight (on a phone the state's rim may stay under them),
// and comes back down as they close. A state of two stacked nodes is taller than the room a phone
// leaves above the open rows: the view zooms out (no further than the editor's smallest zoom)
// until both nodes stand whole between the rows and the workspace's top, and the zoom comes back
// with the place.
TEST_P(FlowInViewTest, AnOpenDrawerLeavesEveryNodeInSight) {
  struct Case {
    const char* name;
    Vector2 second;  // where the second sound goes, from the start state
    std::size_t states;
  } cases[] = {
      // The room above a phone's open drawer holds one row of nodes.
      {"a second state to the right", {420, 0}, 2},
      {"two nodes stacked in the start state", {0, 60}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewProgramFromHub();
    flow::FlowState* start = Program().StartState();
    ASSERT_NE(start, nullptr);
    DragFromDock("Sounds", "Dock PlaySound 0", start->position);
    DragFromDock("Sounds", "Dock PlaySound 1", start->position + c.second);
    Tap("Category Sounds");  // closed
    ASSERT_TRUE(RunUntil([] { return Program().resting(); }, 6));
    Seconds(0.5);
    ASSERT_EQ(Program().states().size(), c.states);
    const Vector2 closed = ScreenOf(start->position);
    const float full = NodeOnScreen();
    // The nodes' discs on the screen: the lowest bottom and the highest top.
    const auto extent = [&] {
      Vector2 span{INFINITY, -INFINITY};
      for (const auto& st : Program().states())
        for (const auto& n : st->actions) {
          const float y = ScreenOf(n->position).y;
          span = {std::min(span.x, y - NodeOnScreen() / 2), std::max(span.y, y + NodeOnScreen() / 2)};
        }
      return span;
    };
    for (const char* category : {"Sounds", "Control"}) {
      SCOPED_TRACE(category);
      Tap(std::string("Category ") + category);
      Seconds(0.8);
      const Rect rows = ScreenRect(Find("DockRows"));
      const Vector2 span = extent();
      EXPECT_GE(span.x, rows.yMax()) << "a node lies under the open drawer";
      EXPECT_LE(span.y, Area().yMax() + 0.5f) << "the drawing rose past the top";
      EXPECT_GE(NodeOnScreen(), full * workspace::WorkspaceScaler::MaxScale - 0.5f) << "zoomed out past the editor's limit";
      if (c.states == 1 && full * 2 > Area().yMax() - rows.yMax()) {
        EXPECT_LT(NodeOnScreen(), full - 0.5f) << "two nodes taller than the room: the view zooms out";
      }
      Screenshot(std::string("flow-drawer-open-") + std::to_string(&c - cases) + "-" + category);
      Tap(std::string("Category ") + category);  // closed again
      Seconds(0.8);
      EXPECT_NEAR(NodeOnScreen(), full, 0.5f) << "the zoom comes back";
      EXPECT_LT(Vector2::Distance(ScreenOf(start->position), closed), 1.5f) << "the drawing is back where it was";
    }
  }
}

TEST_P(FlowInViewTest, ScrollingTheBackgroundNeverTakesTheWholeDrawingAway) {
  NewProgramFromHub();
  DragFromDock("Sounds", "Dock PlaySound 0", Program().StartState()->position);
  Tap("Category Sounds");
  Seconds(1);
  struct Case {
    const char* way;
    Vector2 from, to;  // where the finger goes across the area, as fractions of it
    int wheel;         // wheel notches first (negative: out)
  };
  const Case cases[] = {
      {"right", {0.05f, 0.15f}, {0.95f, 0.15f}, 0},  {"left", {0.95f, 0.15f}, {0.05f, 0.15f}, 0},
      {"up", {0.05f, 0.05f}, {0.05f, 0.95f}, 0},     {"down", {0.05f, 0.95f}, {0.05f, 0.05f}, 0},
      {"zoomed out, up and right", {0.05f, 0.05f}, {0.95f, 0.95f}, -4},
      {"zoomed in, down and left", {0.95f, 0.95f}, {0.05f, 0.05f}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    MoveTo(Area().center());
    for (int i = 0; i < std::abs(c.wheel); ++i) {
      engine::UiInput::MouseWheel({0, c.wheel < 0 ? -1.0f : 1.0f});
      Frames(1);
    }
    Seconds(0.5);
    const float node = NodeOnScreen();
    // Three sweeps of the finger, each across the whole area, where no state is.
    for (int sweep = 0; sweep < 3; ++sweep) {
      const Rect area = Area();
      const Vector2 from{area.xMin() + c.from.x * area.width, area.yMin() + c.from.y * area.height};
      const Vector2 to{area.xMin() + c.to.x * area.width, area.yMin() + c.to.y * area.height};
      const auto local = Workspace()->ToLocal(from);
      ASSERT_TRUE(local);
      ASSERT_EQ(Program().StateAt(*local), nullptr) << "the sweep starts on the background";
      Drag(from, to, 12);
      Frames(2);
      const Vector2 shown = DrawingShown();
      EXPECT_GE(shown.x, node - 1) << "sweep " << sweep;
      EXPECT_GE(shown.y, node - 1) << "sweep " << sweep;
    }
    if (&c == &cases[0]) Screenshot("flow-kept-at-the-edge");
    // Back to the middle for the next way: a sweep the other way shows it all again.
    const Rect area = Area();
    const Vector2 from{area.xMin() + c.to.x * area.width, area.yMin() + c.to.y * area.height};
    const Vector2 start = ScreenOf(Program().StartState()->position);
    const Vector2 middle = area.center();
    Drag(from, from + (middle - start), 12);
    Frames(2);
    EXPECT_LT(Vector2::Distance(ScreenOf(Program().StartState()->position), middle), 2.0f) << "within the area the scroll is the finger's";
  }
}

// A program saved far from where the view starts (as one that drifted off in an older build):
// opened from its card, its start state shows on the workspace; the program is left as it was.
TEST_P(FlowInViewTest, AProgramSavedFarAwayOpensWithItsStartStateInSight) {
  {
    flow::FlowProgram far;
    flow::FlowState* start = far.AddState({6000, -4000}, true);
    flow::FlowState* next = far.AddState({6500, -4000});
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(far.AddAction(start, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::PlaySound, i)),
                                start->position + Vector2{static_cast<float>(i % 2) * 100 - 50, static_cast<float>(i / 2) * 100 - 50}));
    ASSERT_TRUE(far.AddAction(next, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::Wait, 0)), next->position));
    ASSERT_TRUE(far.Connect(start, next));
    ASSERT_TRUE(flow::OrreryProject::Save(far, "Far"));
  }
  handover::hubPage = handover::kFlowProjectsPage;
  Open("vu_doziv");
  Seconds(1);
  Tap(Find("Open"));
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(3);
  ASSERT_EQ(Program().states().size(), 2u);
  const Vector2 opened = Program().StartState()->position;
  EXPECT_LT(Vector2::Distance(opened, {6000, -4000}), 60.0f);
  EXPECT_TRUE(Area().Contains(ScreenOf(opened))) << "the start state shows";
  Seconds(2);
  Screenshot("flow-opened-far-away");
  const Vector2 rested = Program().StartState()->position;
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  const auto files = flow::OrreryProject::Load();
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files[0].states.size(), 2u);
  EXPECT_LT(Vector2::Distance(files[0].states[0].position, rested), 0.01f) << "the view moved, not the program";
}

// A program saved above and beside the start state (as the phone's workspace leaves it, the light
// state under the top bar's Back button): reopened, every node lies within the workspace, between
// the bars, not under their buttons.
TEST_P(FlowInViewTest, AReopenedProgramLiesWholeInsideTheWorkspace) {
  {
    flow::FlowProgram saved;
    flow::FlowState* start = saved.AddState({0, 0}, true);
    flow::FlowState* up = saved.AddState({-420, 100});
    flow::FlowState* right = saved.AddState({420, 100});
    const auto add = [&](flow::FlowState* s, flow::ActionKind kind) {
      ASSERT_TRUE(saved.AddAction(s, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(kind, 0)), s->position));
    };
    add(start, flow::ActionKind::PlaySound);
    add(up, flow::ActionKind::Matrix);
    add(right, flow::ActionKind::Motor);
    ASSERT_TRUE(saved.Connect(start, up));
    ASSERT_TRUE(saved.Connect(start, right));
    ASSERT_TRUE(flow::OrreryProject::Save(saved, "Spread"));
  }
  handover::hubPage = handover::kFlowProjectsPage;
  Open("vu_doziv");
  Seconds(1);
  Tap(Find("Open"));
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Seconds(1);
  ASSERT_EQ(Program().states().size(), 3u);
  const Rect area = Area();
  for (const auto& s : Program().states())
    for (const auto& n : s->actions) {
      SCOPED_TRACE(std::string(flow::Info(n->data->kind).type));
      const Vector2 lo = ScreenOf(n->position - Vector2{50, 50}), hi = ScreenOf(n->position + Vector2{50, 50});
      EXPECT_GE(std::min(lo.x, hi.x), area.xMin());
      EXPECT_LE(std::max(lo.x, hi.x), area.xMax());
      EXPECT_GE(std::min(lo.y, hi.y), area.yMin());
      EXPECT_LE(std::max(lo.y, hi.y), area.yMax()) << "a node under the top bar";
    }
  Screenshot("flow-reopened-whole");
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowInViewTest, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
}  // namespace flowtest
