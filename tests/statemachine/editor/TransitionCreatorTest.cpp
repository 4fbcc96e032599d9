// The connect tool's stroke over the tiles: chains, loops and their members, doubled arrows.
#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/TransitionCreator.h"

using codetest::CodeProgramTest;

namespace {

// Draws strokes with the session's connect tool and checks which transitions are left in the
// scene. A stroke is Begin on a state, Reach for the tiles passed and Release over a state or over
// nothing; a Step then lets the scene settle before Arrows collects the from and to pairs.
class Connect : public CodeProgramTest {
protected:
  std::vector<std::pair<State*, State*>> Arrows() {
    std::vector<std::pair<State*, State*>> out;
    // An arrow marked for destruction can still be found in the scene, so it is left out.
    for (Transition* t : engine::Scene::FindObjectsOfType<Transition>())
      if (!t->gameObject()->IsDestroying()) out.emplace_back(t->from(), t->to());
    return out;
  }
};

}  // namespace

TEST_F(Connect, OneStrokeDrawsAChainAndDropsTheArrowInHand) {
  State* a = NewState(0);
  State* b = NewState(300);
  State* c = NewState(600);
  Step(1);  // the workspace has started (which clears the flag)
  Session().connect().Begin(a, *workspace);
  EXPECT_FALSE(Session().connect().Reach(a));  // still on the start
  EXPECT_TRUE(Session().connect().Reach(b));
  EXPECT_TRUE(Session().connect().Reach(c));
  Session().connect().Release(c);
  Step(1);
  // Two reaches give two arrows; releasing on c, where the stroke already stands, adds no third.
  EXPECT_EQ(Arrows().size(), 2u);
  EXPECT_EQ(a->outs().front()->to(), b);
  EXPECT_EQ(b->outs().front()->to(), c);
  EXPECT_TRUE(c->outs().empty());
  EXPECT_TRUE(Session().changed());
}

TEST_F(Connect, ArrowsJoinLoopsNeverTheirMembersAndNeverALoopToItsOwn) {
  State* a = NewState(0);
  State* loop = NewLoop(400, 2, {{"sound"}, {"sound"}});
  const auto members = loop->GetComponent<LoopStateContainer>()->states();
  EXPECT_EQ(TransitionCreator::TargetFor(a, members[1]), loop);
  EXPECT_EQ(TransitionCreator::TargetFor(members[0], members[1]), nullptr);
  EXPECT_EQ(TransitionCreator::TargetFor(loop, members[0]), nullptr);
  EXPECT_EQ(TransitionCreator::TargetFor(members[0], a), a);  // from a member: the loop leaves

  Session().connect().Begin(members[0], *workspace);
  Session().connect().Reach(members[1]);
  Session().connect().Release(nullptr);
  Step(1);
  EXPECT_TRUE(Arrows().empty());
  // No Reach this time: Release over a closes the arrow itself, and it starts at the loop, not at
  // the member.
  Session().connect().Begin(members[0], *workspace);
  Session().connect().Release(a);
  Step(1);
  EXPECT_EQ(Arrows(), (std::vector<std::pair<State*, State*>>{{loop, a}}));
}

TEST_F(Connect, ASecondArrowTheSameWayIsNotKeptTheOtherWayIs) {
  State* a = NewState(0);
  State* b = NewState(300);
  Arrow(a, b);
  Session().connect().Begin(a, *workspace);
  EXPECT_FALSE(Session().connect().Reach(b));
  Session().connect().Release(nullptr);
  Session().connect().Begin(b, *workspace);
  Session().connect().Release(a);
  Step(1);
  // One is the arrow set up before the strokes, the other runs from b to a.
  EXPECT_EQ(Arrows().size(), 2u);
  EXPECT_EQ(b->outs().front()->to(), a);
}
