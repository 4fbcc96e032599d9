// The runtime's stepping rules on small programs; the robot's answers are 0xC0 frames through
// the real link, dispatched by the main-thread queue of the stepped frame.
#include "statemachine/runtime/ProgramFixture.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"

using namespace smtest;
using Op = SM::Transition::Operator;

namespace {

// Nothing answers by itself here: Start and Step send the commands, the test replies with Answer
// or Report, and the next Step lets the machine see the reply. Commands() keeps growing until
// ClearSent, so later expectations repeat the earlier bytes.
class StateMachineRun : public ProgramTest {};

TEST_F(StateMachineRun, ActionsCompleteOnTheirAnswerThenTheDefaultArrowIsTaken) {
  auto one = State(2);
  one->AddAction(Act("motor"));
  one->AddAction(Act("sound"));
  machine.AddState(1, std::move(one));
  auto two = State();
  two->AddAction(Act("sound", 4));
  machine.AddState(2, std::move(two));

  machine.Start(1);
  EXPECT_EQ(Commands(), "30 A0 A4");
  // The answers come in the reverse of the sending order, and the state has to wait for both.
  Answer(0xA4);
  Step(3);
  EXPECT_EQ(machine.current(), 1);  // the motor is still running
  Answer(0xA0, 2);                  // another status changes nothing
  Step();
  EXPECT_EQ(machine.current(), 1);
  Answer(0xA0);
  Step();
  EXPECT_EQ(machine.current(), 2);
  EXPECT_EQ(Commands(), "30 A0 A4 30 A4");
  Answer(0xA4);
  Step();
  EXPECT_EQ(machine.current(), 0);  // no default and no trigger: the end
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(machine.running());
  EXPECT_TRUE(machine.states().empty());  // the host cleared it after the step
  // Further frames must not report the same end to the host again.
  Step(10);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(announced, (std::vector<int>{1, 2}));
}

TEST_F(StateMachineRun, ATriggerBeatsUnfinishedActions) {
  auto one = State(3);
  one->AddAction(Act("motor"));
  one->AddTransition(Arrow(2, Op::Or, Triggers(Trig("clicked"))));
  machine.AddState(1, std::move(one));
  // The sound is never answered, which keeps state 2 current for the check. The motor is not
  // answered either, so the default arrow to 3 has to stay untaken.
  auto two = State();
  two->AddAction(Act("sound"));
  machine.AddState(2, std::move(two));
  machine.AddState(3, State());

  machine.Start(1);
  EXPECT_EQ(Commands(), "30 B1 A0");  // run command, then triggers, then actions
  Answer(0xB1);
  Step();
  EXPECT_EQ(machine.current(), 2);
  EXPECT_EQ(Commands(), "30 B1 A0 30 A4");
}

// And needs every trigger within 2 s of each other; Or fires on any.
struct CombineCase {
  const char* name;
  Op op;
  double secondAfter;  // seconds between the two answers; < 0: the second never answers
  bool fires;
};

class Combine : public ProgramTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(Combine, FiresAsTheOperatorSays) {
  const CombineCase& c = GetParam();
  auto one = State();
  one->AddTransition(Arrow(2, c.op, Triggers(Trig("clicked", 0), Trig("clicked", 1))));
  machine.AddState(1, std::move(one));
  AddBusyState(2);
  machine.Start(1);
  // Frame 0 is the run command and the two triggers follow it. Their ids are read from the frames
  // sent, since ids come from a running counter and are not fixed.
  const Bytes first = backend_.frames[1], second = backend_.frames[2];
  Report({0xC0, 2, IdIn(first), 1});
  if (c.secondAfter >= 0) {
    Seconds(c.secondAfter);
    Report({0xC0, 2, IdIn(second), 1});
  }
  Step();
  EXPECT_EQ(machine.current() == 2, c.fires);
}

// The gaps lie on both sides of the 2 s limit: at 1.5 s both answers still count together, at 3 s
// the first is too old when the second comes. A negative gap sends one answer only, enough for Or
// and too little for And.
INSTANTIATE_TEST_SUITE_P(Operators, Combine,
                         ::testing::Values(CombineCase{"AndTogether", Op::And, 0, true},
                                           CombineCase{"AndWithinTwoSeconds", Op::And, 1.5, true},
                                           CombineCase{"AndThreeSecondsApart", Op::And, 3, false},
                                           CombineCase{"AndOneMissing", Op::And, -1, false},
                                           CombineCase{"OrOne", Op::Or, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateMachineRun, AFiredTriggerIsArmedAgainAfterTwoSeconds) {
  auto one = State();
  one->AddAction(Act("motor"));
  one->AddTransition(Arrow(1, Op::Or, Triggers(Trig("clicked"))));  // back to itself
  machine.AddState(1, std::move(one));
  machine.Start(1);
  Answer(0xB1);
  Step();
  EXPECT_EQ(Commands(), "30 B1 A0");  // a transition to the current state does nothing
  // The two waits stand on either side of the 2 s: 1.9 s is still short of it, 2.1 s is past it.
  Seconds(1.9);
  EXPECT_EQ(Commands(), "30 B1 A0");
  Seconds(0.2);
  EXPECT_EQ(Commands(), "30 B1 A0 B1");  // re-armed with the same id
  // The frames sent are 30, B1, A0, B1, so 1 and 3 are the two armings; comparing them whole
  // covers the id as well.
  EXPECT_EQ(backend_.frames[1], backend_.frames[3]);
  EXPECT_EQ(announced, (std::vector<int>{1}));
}

TEST_F(StateMachineRun, AFiredTriggerLightsItsTileUntilASecondAfterTheStateIsLeft) {
  auto* tile = Catalogue::MakeTriggerTile("clicked");
  auto trigger = tile->GetComponent<DataHolder>()->GetStateMachineTrigger();
  // The link has to be set before the trigger is moved into its arrow. `::Trigger` is the tile's
  // component, not the runtime's SM::Trigger.
  trigger->SetBehaviourTrigger(tile->GetComponent<::Trigger>()->MakeTileLink());
  auto one = State();
  one->AddTransition(Arrow(2, Op::Or, Triggers(std::move(trigger))));
  machine.AddState(1, std::move(one));
  AddBusyState(2);
  machine.Start(1);
  Answer(0xB1);
  Step();
  EXPECT_EQ(machine.current(), 2);
  EXPECT_TRUE(tile->GetComponent<::Trigger>()->highlighted());
  // State 1 was left in the step that saw the answer, so the second counts from there: still lit
  // after 0.9 s, dark after 1.1 s.
  Seconds(0.9);
  EXPECT_TRUE(tile->GetComponent<::Trigger>()->highlighted());
  Seconds(0.2);
  EXPECT_FALSE(tile->GetComponent<::Trigger>()->highlighted());
}

TEST_F(StateMachineRun, AStateWithoutActionsFollowsItsDefaultInTheFirstStep) {
  machine.AddState(1, State(2));
  AddBusyState(2);
  machine.Start(1);
  Step();
  EXPECT_EQ(machine.current(), 2);
}

// A limiter on an arrow back: state 1 runs once more per firing, then the used-up limiter can no
// longer fire and state 1 ends the program.
TEST_F(StateMachineRun, AUsedUpLimiterEndsTheProgram) {
  auto* tile = Catalogue::MakeTriggerTile("limiter");
  auto* limiter = tile->GetComponent<LimiterTriggerDataHolder>();
  limiter->SetLimit(2);
  auto one = State();
  one->AddAction(Act("sound"));
  auto trigger = limiter->GetStateMachineTrigger();
  // This has to come before `one` is moved into the machine, which leaves the local pointer empty;
  // the state itself keeps its address.
  trigger->SetState(one.get());
  one->AddTransition(Arrow(2, Op::Or, Triggers(std::move(trigger))));
  machine.AddState(1, std::move(one));
  machine.AddState(2, State(1));
  EXPECT_EQ(limiter->label, "2/2");
  machine.Start(1);
  // Rounds one and two use up the limit of 2 and return through the empty state 2, whose default
  // arrow leads to 1; the third finds nothing left to fire. Three frames a round let state 1 be
  // entered again and send its next sound before that is answered.
  for (int round = 0; round < 3; ++round) {
    Answer(0xA4);
    Step(3);
  }
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 1, 2, 1}));
  EXPECT_EQ(machine.current(), 0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(limiter->label, "2/2");  // the program was cleared
}

TEST_F(StateMachineRun, ARunStartsAtTheStartStateAndAnnouncesItAgain) {
  auto one = State();
  one->AddAction(Act("motor"));
  machine.AddState(1, std::move(one));
  machine.Start(1);
  Step();
  machine.Stop();
  machine.Clear();
  EXPECT_EQ(machine.current(), 1);  // stopping keeps the current state

  auto again = State();
  again->AddAction(Act("motor"));
  machine.AddState(1, std::move(again));
  ClearSent();
  // Start enters state 1 although it is still the current one, where SwitchState would do nothing.
  machine.Start(1);
  Step();
  EXPECT_EQ(Commands(), "30 A0");
  EXPECT_EQ(announced, (std::vector<int>{1, 1}));
}

TEST_F(StateMachineRun, SwitchingToTheCurrentStateSendsAndAnnouncesNothing) {
  auto one = State();
  one->AddAction(Act("motor"));
  machine.AddState(1, std::move(one));
  machine.Start(1);
  ClearSent();
  machine.SwitchState(1);
  machine.Stop();
  machine.SwitchState(1);
  Step();
  EXPECT_EQ(Commands(), "");
  EXPECT_EQ(announced, (std::vector<int>{1}));
}

TEST_F(StateMachineRun, AnUnregisteredTargetWaitsUntilStopped) {
  machine.AddState(1, State(9));
  machine.Start(1);
  Step(5);
  // State 9 was never added and still becomes current. Having no state to step is not taken for
  // the end, so the host is not called.
  EXPECT_EQ(machine.current(), 9);
  EXPECT_TRUE(machine.running());
  EXPECT_EQ(ended, 0);
}

TEST_F(StateMachineRun, TheEndNeverStartsARunAndTellsTheHostOnce) {
  machine.AddState(1, State());
  // SwitchState alone does not start a run, so the switch to 0 after it has nothing to end.
  machine.SwitchState(1);
  machine.SwitchState(0);  // not running: nothing ended
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(machine.running());
  machine.Start(1);
  Step();
  EXPECT_EQ(ended, 1);
  machine.SwitchState(0);
  EXPECT_EQ(ended, 1);
}

TEST_F(StateMachineRun, StateIdsAreSingleBytesAboveZero) {
  engine::LogCapture log;
  EXPECT_FALSE(machine.AddState(256, State()));
  // 0 is what current() gives once a program has ended, so no state may use it; 255 is the largest
  // value a byte holds.
  EXPECT_FALSE(machine.AddState(0, State()));
  EXPECT_TRUE(machine.AddState(255, State()));
  EXPECT_TRUE(log.Contains("State id 256 is outside 1 to 255: the state is left out"));
}

}  // namespace
