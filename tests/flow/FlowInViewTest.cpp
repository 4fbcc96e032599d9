// The flow drawing stays where the child can see it: four nodes dropped in quick succession onto
// the start state while it still grows leave it resting where it was (it used to sail off under
// the dock and off the screen for ever), and the program saved and reopened is the one made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowScreenFixture.h"
#include "flow/FlowProjectXml.h"
#include "flow/OrreryProject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace flowtest {
namespace {

using engine::Rect;

Rect ScreenRect(const GameObject* o) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*o->rectTransform<engine::RectTransform>(), canvas ? canvas->eventCamera() : nullptr);
}

class FlowInViewTest : public FlowScreenTest {};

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

INSTANTIATE_TEST_SUITE_P(Styles, FlowInViewTest, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
}  // namespace flowtest
