// The flow screen's connect stroke on a program: a chain in one stroke, the drawing rules, and a
// state that goes while the stroke is at it.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowProgram.h"
#include "flow/FlowTransitionCreator.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vector2;

// Gives each test its own program, stroke and container; the container's children are what
// `Lines()` counts as drawn lines.
class FlowTransitionCreatorTest : public testsupport::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    container = engine::GameObject::CreateWith<engine::RectTransform>("Container", nullptr);
  }
  // Direction counts: an arrow a → b does not satisfy `Linked(b, a)`. States are matched by
  // address, not by position.
  bool Linked(const flow::FlowState* from, const flow::FlowState* to) const {
    for (const auto& a : program.arrows())
      if (a->from == from && a->to == to) return true;
    return false;
  }
  int Lines() const { return static_cast<int>(container->transform().childCount()); }

  flow::FlowProgram program;
  flow::FlowTransitionCreator stroke;
  engine::GameObject* container = nullptr;
};

TEST_F(FlowTransitionCreatorTest, OneStrokeDrawsAChainAndKeepsTheRules) {
  flow::FlowState* start = program.AddState({0, 0}, true);
  flow::FlowState* b = program.AddState({400, 0});
  flow::FlowState* c = program.AddState({800, 0});
  EXPECT_FALSE(stroke.Begin(program, {0, 400}, *container)) << "no state under the finger";
  EXPECT_FALSE(stroke.active());
  ASSERT_TRUE(stroke.Begin(program, start->position, *container));
  EXPECT_FALSE(stroke.Over(program, {200, 0})) << "between states";
  EXPECT_TRUE(stroke.Over(program, b->position));
  EXPECT_FALSE(stroke.Over(program, b->position)) << "still on the same state";
  // The stroke has reached b here. These refusals must add no arrow and must leave b as the state
  // it draws from, which the later check for b → c relies on.
  EXPECT_FALSE(stroke.Over(program, start->position)) << "never into the start state";
  EXPECT_FALSE(stroke.Over(program, b->position)) << "never the same arrow twice";
  // c was never passed to `Over`, so `End` itself draws the last arrow. The two arrows counted
  // below are start → b from `Over` and b → c from `End`.
  EXPECT_TRUE(stroke.End(program, c->position));
  EXPECT_FALSE(stroke.active());
  EXPECT_TRUE(Linked(start, b));
  EXPECT_TRUE(Linked(b, c));
  EXPECT_EQ(program.arrows().size(), 2u);
  Frames(1);
  EXPECT_EQ(Lines(), 0) << "the line goes with the stroke";
}

TEST_F(FlowTransitionCreatorTest, AStateThatGoesDuringTheStrokeEndsItsDrawing) {
  flow::FlowState* a = program.AddState({0, 0}, true);
  flow::FlowState* b = program.AddState({400, 0});
  flow::FlowState* c = program.AddState({800, 0});
  ASSERT_TRUE(stroke.Begin(program, a->position, *container));
  ASSERT_TRUE(stroke.Over(program, b->position));
  // b is the state the next arrow would start from. `Refresh` follows the removal before the
  // stroke moves again, and c still exists, so the refusals below come from the lost origin and
  // not from an empty spot.
  program.RemoveState(b);
  stroke.Refresh(program);
  EXPECT_FALSE(stroke.Over(program, c->position)) << "no arrow from a state that went";
  EXPECT_FALSE(stroke.End(program, c->position));
  EXPECT_TRUE(program.arrows().empty()) << "a → b went with b";
}

}  // namespace
