// Loops: members in order, repeated while passes remain, then the loop's own arrows; the loop's
// trigger arrows are armed in every member.
#include "statemachine/runtime/ProgramFixture.h"

using namespace smtest;
using Op = SM::Transition::Operator;

namespace {

class Loops : public ProgramTest {
protected:
  // Members 1..members with one sound each; the loop leads to state 9 (a motor that never ends).
  void Build(int members, int count, std::vector<std::unique_ptr<SM::Transition>> arrows = {}) {
    std::vector<int> ids;
    for (int id = 1; id <= members; ++id) {
      auto member = State();
      member->AddAction(Act("sound", id));
      machine.AddState(id, std::move(member));
      ids.push_back(id);
    }
    auto loop = std::make_unique<SM::Loop>(ids, count, std::make_unique<SM::Transition>(9, Op::And));
    for (auto& arrow : arrows) loop->AddTransition(std::move(arrow));
    ASSERT_TRUE(machine.AddLoop(std::move(loop)));
    auto after = State();
    after->AddAction(Act("motor"));
    machine.AddState(9, std::move(after));
  }
  // Answers every sound as it is sent, for `rounds` state entries.
  void Play(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      Answer(0xA4);
      Step();
    }
    Step();  // the last announcement arrives
  }
};

struct LoopCase {
  const char* name;
  int members;
  int count;
  int rounds;
  std::vector<int> announced;
};

class LoopPasses : public Loops, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopPasses, RunsItsMembersCountTimesThenLeaves) {
  const LoopCase& c = GetParam();
  Build(c.members, c.count);
  machine.Start(1);
  Play(c.rounds);
  EXPECT_EQ(announced, c.announced);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LoopPasses,
    ::testing::Values(LoopCase{"TwoMembersThreeTimes", 2, 3, 6, {1, 2, 1, 2, 1, 2, 9}},
                      LoopCase{"OncePlain", 2, 1, 2, {1, 2, 9}},
                      LoopCase{"OneMemberReentered", 1, 3, 3, {1, 1, 1, 9}},
                      LoopCase{"ZeroIsEndless", 2, 0, 9, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
                      LoopCase{"NegativeIsEndless", 1, -1, 4, {1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loops, EachEntryIntoAMemberSendsItsOwnCommands) {
  Build(1, 2);
  machine.Start(1);
  Play(2);
  EXPECT_EQ(Commands(), "30 A4 30 A4 30 A0");
}

TEST_F(Loops, ATriggerOnTheLoopsArrowIsArmedInEveryMemberAndLeavesFromAny) {
  std::vector<std::unique_ptr<SM::Transition>> arrows;
  arrows.push_back(Arrow(9, Op::Or, Triggers(Trig("clicked"))));
  Build(2, 0, std::move(arrows));
  machine.Start(1);
  Answer(0xA4);
  Step();
  EXPECT_EQ(machine.current(), 2);
  EXPECT_EQ(Commands(), "30 B1 A4 30 B1 A4");
  Answer(0xB1);
  Step();
  EXPECT_EQ(machine.current(), 9);
}

TEST_F(Loops, EnteringTheLoopAgainStartsItsCountAfresh) {
  Build(1, 2);
  // 9 leads back into the loop through a default arrow instead of running forever.
  machine.AddState(9, State(1));
  machine.Start(1);
  Play(6);
  EXPECT_EQ(announced, (std::vector<int>{1, 1, 9, 1, 1, 9, 1}));
}

TEST_F(Loops, ALoopWithoutMembersOrWithAMemberTwiceIsRefused) {
  engine::LogCapture log;
  EXPECT_FALSE(machine.AddLoop(std::make_unique<SM::Loop>(std::vector<int>{}, 1)));
  EXPECT_FALSE(machine.AddLoop(std::make_unique<SM::Loop>(std::vector<int>{3, 3}, 1)));
  EXPECT_TRUE(log.Contains("State 3 is in a loop already: the loop is left out"));
}

}  // namespace
