// Programs drawn as tiles, compiled by the workspace and run on the simulated robot: default and
// trigger arrows, loops, the start tile, the lit trigger, and what stops a run.
#include <algorithm>

#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/ProgramStep.h"
#include "link/ModuleRequirement.h"
#include "statemachine/elements/MotionDataHolders.h"

using codetest::CodeProgramTest;

namespace {

int Count(const std::vector<std::uint8_t>& commands, std::uint8_t c) {
  return static_cast<int>(std::count(commands.begin(), commands.end(), c));
}

// The tests draw a program, run it and compare `announced`, which holds the ids of the entered
// states in order of entry, so a wrong route, a repeat or a missing state shows up as a different
// list.
class CodeRunTest : public CodeProgramTest {
protected:
  // Runs from `start` until the program ends by itself (at most `limit` seconds).
  bool RunToEnd(State* start, double limit, const std::function<void(double)>& world = {}) {
    code->SetStartState(start);
    code->ToggleRun();
    double t = 0;
    // The condition doubles as the clock: each poll hands `world` the time so far, starting at 0,
    // and then adds one frame. A run that never began also counts as ended at the first poll, so
    // it is the callers' check of `announced` that proves states were entered.
    const bool ended = Until(
        [&] {
          if (world) world(t);
          t += testsupport::kFrameSeconds;
          return !code->Running();
        },
        limit);
    Step(2);
    return ended;
  }
  // Meant for after a run has ended: no error was raised, and the robot is left with no action
  // still outstanding and no trigger still armed.
  void ExpectCleanRobot() {
    EXPECT_EQ(ErrorsText(), "");
    EXPECT_EQ(robot_->OutstandingActions(), 0u);
    EXPECT_EQ(robot_->ArmedTriggers(), 0u);
  }
};

}  // namespace

TEST_F(CodeRunTest, DefaultArrowThenTriggerArrowThenTheEnd) {
  State* one = NewState(0, {"motor"});
  State* two = NewState(300, {"sound"});
  State* three = NewState(600);
  Arrow(one, two);
  Arrow(two, three, {"clicked"});
  // Remembering how much the robot had received before the run keeps earlier traffic, such as that
  // of connecting, out of the counts below.
  const std::size_t before = robot_->Received().size();
  // The times are compared for equality, so repeated adding of kFrameSeconds has to land exactly
  // on 2.0 and 2.125. With another frame length the button might never be pressed, and the run
  // would sit in `two` until the limit.
  ASSERT_TRUE(RunToEnd(one, 6, [&](double t) {
    if (t == 2.0) robot_->PressButton(0);
    if (t == 2.125) robot_->ReleaseButton(0);
  }));
  // State `three` has no tiles, yet it is entered and announced like the others; having no arrow
  // out, it ends the run.
  EXPECT_EQ(announced, (std::vector<int>{Id(one), Id(two), Id(three)}));
  const auto sent = Commands(before);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), 0x30);  // the run command comes before any action of the start state
  EXPECT_EQ(Count(sent, 0x30), 4);  // one per state entered, and once at the end
  ExpectCleanRobot();
}

TEST_F(CodeRunTest, OnlyTheLastArrowWithoutTriggersIsFollowed) {
  State* one = NewState(0, {"sound"});
  State* two = NewState(300);
  State* three = NewState(600);
  // The order of these two calls decides the route: the later arrow, to `three`, replaces the
  // earlier one as the default, and `two` is never entered.
  Arrow(one, two);
  Arrow(one, three);
  ASSERT_TRUE(RunToEnd(one, 4));
  EXPECT_EQ(announced, (std::vector<int>{Id(one), Id(three)}));
}

TEST_F(CodeRunTest, AnArrowWhoseTilesTakeNoPartNeverFires) {
  State* one = NewState(0, {"sound"});
  State* two = NewState(300);
  Arrow(one, two, {"temperature"});
  // That the run ends by itself is part of the check: the arrow must not keep state `one` waiting
  // for a trigger that cannot come.
  ASSERT_TRUE(RunToEnd(one, 4));
  EXPECT_EQ(announced, (std::vector<int>{Id(one)}));
  ExpectCleanRobot();
}

TEST_F(CodeRunTest, ALoopRunsItsMembersCountTimesThenFollowsItsArrow) {
  State* one = NewState(0, {"sound"});
  State* loop = NewLoop(400, 2, {{"sound"}, {"motor"}});
  State* after = NewState(900, {"sound"});
  Arrow(one, loop);
  Arrow(loop, after);
  const auto members = loop->GetComponent<LoopStateContainer>()->states();
  ASSERT_EQ(members.size(), 2u);
  // The loop tile's own id is not expected in the list, only its members' ids. With a count of 2
  // and members a and b, the run gives a, b, a, b and then the state after the loop.
  const int a = Id(members[0]), b = Id(members[1]);
  ASSERT_TRUE(RunToEnd(one, 12));
  EXPECT_EQ(announced, (std::vector<int>{Id(one), a, b, a, b, Id(after)}));
  ExpectCleanRobot();
}

TEST_F(CodeRunTest, AStartOnALoopMemberStartsTheWholeLoop) {
  State* loop = NewLoop(0, 1, {{"sound"}, {"sound"}});
  const auto members = loop->GetComponent<LoopStateContainer>()->states();
  // The marker is on the second member, but the id to start from resolves to the first, so the
  // single pass covers both members in order.
  EXPECT_EQ(ProgramCompiler::StartId(members[1]), Id(members[0]));
  ASSERT_TRUE(RunToEnd(members[1], 6));
  EXPECT_EQ(announced, (std::vector<int>{Id(members[0]), Id(members[1])}));
}

TEST_F(CodeRunTest, AFiredTriggerIsLitAndStoppingPutsItOutAtOnce) {
  State* one = NewState(0, {"sound"});
  auto* drive = AddAction(NewState(300), "drive");
  static_cast<DriveDataHolder*>(drive)->SetDistance(150);  // endless: the run stays there
  // The state was created inside the call above, so it is found again from the tile: the action's
  // object is a direct child of the state's object.
  State* two = drive->GetComponent<::Action>()->gameObject()->parent()->GetComponent<State>();
  Transition* arrow = Arrow(one, two, {"clicked"});
  ::Trigger* tile = arrow->Triggers().front();
  code->SetStartState(one);
  code->ToggleRun();
  Seconds(0.5);
  robot_->PressButton(0);
  Seconds(0.125);
  robot_->ReleaseButton(0);  // a click
  ASSERT_TRUE(Until([&] { return announced.size() == 2; }, 2));
  EXPECT_TRUE(tile->highlighted());
  EXPECT_TRUE(two->GetComponent<ProgramStep>()->lit());  // the state being run
  EXPECT_FALSE(one->GetComponent<ProgramStep>()->lit());
  // Taken once the second state is running, so that the commands compared below are only those
  // sent by stopping: a single 0x30 and nothing else.
  const std::size_t before = robot_->Received().size();
  code->ToggleRun();
  Step(2);
  EXPECT_FALSE(code->Running());
  EXPECT_FALSE(tile->highlighted());
  EXPECT_TRUE(one->GetComponent<ProgramStep>()->lit());  // back to showing the start
  EXPECT_FALSE(two->GetComponent<ProgramStep>()->lit());
  EXPECT_EQ(Commands(before), (std::vector<std::uint8_t>{0x30}));
  ExpectCleanRobot();
}

TEST_F(CodeRunTest, TheRobotsStopAndAChangedConfigurationEndTheRunALostLinkDoesNot) {
  const std::vector<std::pair<const char*, std::function<void(sim::SimRobot&)>>> cases = {
      {"stop pressed on the robot", [](sim::SimRobot& r) { r.PressStop(); }},
      {"a module unplugged", [](sim::SimRobot& r) { r.SetModules((1u << 0) | (1u << 11)); }},
  };
  auto* drive = static_cast<DriveDataHolder*>(AddAction(NewState(0), "drive"));
  drive->SetDistance(150);
  State* one = drive->GetComponent<::Action>()->gameObject()->parent()->GetComponent<State>();
  for (const auto& [what, act] : cases) {
    SCOPED_TRACE(what);
    // Each case ends the run, so the next one sets the start and starts again; the endless drive
    // makes sure that only `act` can be what ends it.
    code->SetStartState(one);
    code->ToggleRun();
    Seconds(0.25);
    ASSERT_TRUE(code->Running());
    act(*robot_);
    EXPECT_TRUE(Until([&] { return !code->Running(); }, 1));
  }
  // The same modules reported again (every connect handshake asks for them) leave the run alone.
  code->ToggleRun();
  // This run is kept going through all the checks that follow, so each of them also relies on the
  // earlier ones not having ended it.
  Seconds(0.25);
  ZukiInterface::RequestZukiConfiguration();
  Seconds(0.5);
  EXPECT_TRUE(code->Running());
  // The link has to go down before the 0x30 answer is fed in below; with the robot still
  // connected, that answer could count as its own report.
  robot_->DropLink(-1);
  Seconds(0.5);
  EXPECT_TRUE(code->Running());
  // A late "not running" that no connected robot sent leaves the run alone.
  ZukiInterface::ParseCommand(0x30, {0});
  Step(2);
  EXPECT_TRUE(code->Running());
  // The run is still on, so this toggle stops it and the test does not leave it going.
  code->ToggleRun();
}

TEST_F(CodeRunTest, TheStartButtonNeedsARobotAndEveryModule) {
  // An empty workspace leaves the button usable; that there is nothing to run only shows when it
  // is pressed, as AnEmptyWorkspaceDoesNotStartAndSendsNothing checks.
  EXPECT_TRUE(code->startUsable());
  State* s = NewState(0);
  auto* servo = AddAction(s, "servo", 3)->gameObject()->AddComponent<ModuleRequirement>();
  servo->type = ModuleType::Servo;  // the tile's template carries it; no servo 4 on this robot
  // Indexes count from 0, so 3 is the fourth servo.
  servo->index = 3;
  code->RefreshStartButton();
  EXPECT_FALSE(code->startUsable());
  engine::Destroy(s->gameObject());
  Step(1);
  code->RefreshStartButton();
  EXPECT_TRUE(code->startUsable());
  robot_->DropLink(-1);
  // No RefreshStartButton here, unlike above: the lost link has to reach the button by itself.
  Seconds(0.25);
  EXPECT_FALSE(code->startUsable());
}

TEST_F(CodeRunTest, OnlyTilesThatShowHoldTheStartBack) {
  // A servo 4 the robot lacks, on a state that shows, then hidden (as a challenge hides its
  // reference), and on a state built hidden.
  auto servo = [this](State* s) {
    auto* r = AddAction(s, "servo", 3)->gameObject()->AddComponent<ModuleRequirement>();
    r->type = ModuleType::Servo;
    r->index = 3;
  };
  State* shown = NewState(0);
  servo(shown);
  code->RefreshStartButton();
  EXPECT_FALSE(code->startUsable());
  shown->gameObject()->SetActive(false);
  code->RefreshStartButton();
  EXPECT_TRUE(code->startUsable()) << "a hidden tile holds nothing back";
  State* hidden = NewState(400);
  // Hidden before its tile is added, so the requirement is created under an inactive object,
  // whereas `shown` was hidden with its requirement already in place.
  hidden->gameObject()->SetActive(false);
  servo(hidden);
  code->RefreshStartButton();
  EXPECT_TRUE(code->startUsable());
  // `hidden` stays inactive, so the button can only be held back by `shown` here.
  shown->gameObject()->SetActive(true);
  code->RefreshStartButton();
  EXPECT_FALSE(code->startUsable()) << "shown again, it counts again";
}

TEST_F(CodeRunTest, AnEmptyWorkspaceDoesNotStartAndSendsNothing) {
  const std::size_t before = robot_->Received().size();
  code->ToggleRun();
  Seconds(1);
  EXPECT_FALSE(code->Running()) << "nothing to run: Start stays Start";
  EXPECT_TRUE(Commands(before).empty());
  // As no run is on, this second press is another attempt to start, not a stop, and it must send
  // nothing either.
  code->ToggleRun();
  Step(1);
  EXPECT_FALSE(code->Running());
  EXPECT_TRUE(Commands(before).empty()) << "no stop command for a run that never began";
  // Once there is a state, the same Start runs it.
  State* one = NewState(0, {"sound"});
  code->SetStartState(one);
  code->ToggleRun();
  EXPECT_TRUE(code->Running());
  code->ToggleRun();
}

TEST_F(CodeRunTest, AWrappedStatesOwnArrowLeavesItsLoop) {
  State* one = NewState(0, {"sound"});
  State* after = NewState(600, {"sound"});
  Arrow(one, after);
  // The arrow was drawn before wrapping and still leaves from `one`, now a loop member. It must be
  // followed only after the last pass; taken after the first, it would give one, after instead of
  // one, one, after.
  State* loop = LoopCreator::Wrap(one);
  ASSERT_NE(loop, nullptr);
  ASSERT_TRUE(RunToEnd(one, 8));
  EXPECT_EQ(announced, (std::vector<int>{Id(one), Id(one), Id(after)}));  // two passes, then out
  ExpectCleanRobot();
}

TEST_F(CodeRunTest, ToolsAreExclusiveAndAStartSwitchesThemOff) {
  using Tool = CodeSession::Tool;
  code->SetStartState(NewState(0, {"sound"}));  // something to run
  // Each choice replaces the one before, with no switching off in between. The last is Eraser, so
  // the run below starts with a tool still chosen and has to reset it to None.
  for (Tool tool : {Tool::Connect, Tool::Loop, Tool::Eraser}) {
    Session().Choose(tool);
    EXPECT_EQ(Session().tool(), tool);
  }
  code->ToggleRun();
  ASSERT_TRUE(code->Running());
  EXPECT_EQ(Session().tool(), Tool::None);
  code->ToggleRun();
}
