// Control runtime blocks: loops, branches, waits and function calls.
#include "blocks/MachineHelpers.h"

namespace blocks_test {
namespace {

// Runs loops, branches, waits and function calls on a Machine with a fake robot and checks their
// order and timing. InstantBlock writes to trace, where Visits counts the "perform" entries of one
// name. A block takes its follower when it is made, so chains are built from the last block to the
// first. Run starts a program, StepFrame lets time pass, and tests of sensors raise the robot's
// reports by hand.
int Visits(const std::vector<std::string>& trace, const std::string& name) {
  return static_cast<int>(std::count(trace.begin(), trace.end(), "perform " + name));
}

TEST_F(MachineTest, RepeatRunsItsInnerChainWholeTimes) {
  for (float times : {-1.0f, 0.0f, 1.0f, 2.7f, 5.0f}) {
    SCOPED_TRACE(times);
    // trace belongs to the fixture, so it is cleared for the next count.
    trace.clear();
    Machine m(interpreter);
    // The inner chain ends with a null follower, which hands control back to the loop.
    Block* inner = m.Make<InstantBlock>(m, nullptr, &trace, "i");
    Block* after = m.Make<InstantBlock>(m, nullptr, &trace, "after");
    m.Run(Loop(m, after, "repeat times", {{"times", Number(m, times)}}, inner));
    // The count is cut to a whole number: 2.7 gives 2 passes, and -1 and 0 give none.
    EXPECT_EQ(Visits(trace, "i"), std::max(0, static_cast<int>(times)));
    EXPECT_EQ(Visits(trace, "after"), 1);
    EXPECT_FALSE(m.Running());
  }
}

TEST_F(MachineTest, EmptyLoopsAndBranchesCompleteAtOnce) {
  Machine m(interpreter);
  Block* last = m.Make<InstantBlock>(m, nullptr, &trace, "after");
  // The condition is true but that branch is null. "else" must stay out of the trace, so an empty
  // branch does not fall over to the other one.
  Block* ifElse = m.Make<IfElseBlockImp>(m, last, Boolean(m, true), nullptr, m.Make<InstantBlock>(m, nullptr, &trace, "else"));
  // The condition never becomes true, so just the missing body lets this loop end.
  Block* until = Loop(m, ifElse, "repeat until", {{"condition", Boolean(m, false)}}, nullptr);
  Block* repeat = Loop(m, until, "repeat times", {{"times", Number(m, 3)}}, nullptr);
  // Even forever goes on to its follower when it has no body, so the run passes through the four
  // blocks to "after".
  m.Run(Loop(m, repeat, "forever", {}, nullptr));
  EXPECT_EQ(trace, (std::vector<std::string>{"enter after", "perform after"}));
  EXPECT_FALSE(m.Running());
}

TEST_F(MachineTest, IfElseTakesTheBranchOfItsCondition) {
  for (bool condition : {true, false}) {
    trace.clear();
    Machine m(interpreter);
    Block* then = m.Make<InstantBlock>(m, nullptr, &trace, "then");
    Block* otherwise = m.Make<InstantBlock>(m, nullptr, &trace, "else");
    // "after" follows the if-else block itself, so it runs once whichever branch was taken.
    m.Run(m.Make<IfElseBlockImp>(m, m.Make<InstantBlock>(m, nullptr, &trace, "after"), Boolean(m, condition), then, otherwise));
    EXPECT_EQ(Visits(trace, "then"), condition ? 1 : 0);
    EXPECT_EQ(Visits(trace, "else"), condition ? 0 : 1);
    EXPECT_EQ(Visits(trace, "after"), 1);
  }
}

TEST_F(MachineTest, ForeverYieldsToTheFrameLoop) {
  Machine m(interpreter);
  // The inner block completes at once, so without a limit per frame this call would never return.
  m.Run(Loop(m, nullptr, "forever", {}, m.Make<InstantBlock>(m, nullptr, &trace, "i")));
  // 20 completions, and the 21st pass performed with its completion waiting for the next frame.
  EXPECT_EQ(Visits(trace, "i"), Machine::MaxBlocksPerFrame + 1);
  StepFrame();
  // Another 20 completions in the second frame: 2 * 20 + 1 = 41.
  EXPECT_EQ(Visits(trace, "i"), 2 * Machine::MaxBlocksPerFrame + 1);
  EXPECT_TRUE(m.Running());
  m.Stop();
}

TEST_F(MachineTest, DelayWaitsItsSecondsOfFrameTime) {
  Machine m(interpreter);
  m.Run(Command(m, nullptr, "wait", {{"time", Number(m, 0.5f)}}));
  // 0.5 s is 32 frames of 1/64 s, so after 31 the wait is still on and the next frame ends it.
  StepFrame(31);
  EXPECT_TRUE(m.Running());
  StepFrame();
  EXPECT_FALSE(m.Running());
}

TEST_F(MachineTest, WaitUntilPollsItsSensorOncePerFrameUntilStopped) {
  Machine m(interpreter);
  auto* button = Sensor(m, "button", 1, 1);
  m.Run(Command(m, nullptr, "wait until", {{"condition", m.Make<BooleanSlotValue>(m, button, false)}}));
  for (int frame = 0; frame < 3; ++frame) {
    // The first argument is the state and the second the button, so this answers the pending
    // request with "not pressed".
    robot.button.Raise(0, 1);  // released
    StepFrame();
  }
  // One request comes from Run and one from each of the three frames.
  EXPECT_EQ(std::count(robot.sent.begin(), robot.sent.end(), "RequestButton(1)"), 4);
  m.Stop();
  // A report after Stop must not set off another request, so the count stays at 4.
  robot.button.Raise(0, 1);
  StepFrame(3);
  EXPECT_EQ(std::count(robot.sent.begin(), robot.sent.end(), "RequestButton(1)"), 4);
}

TEST_F(MachineTest, WaitUntilEndsWhenTheConditionHolds) {
  Machine m(interpreter);
  auto* button = Sensor(m, "button", 0, 1);
  m.Run(Command(m, nullptr, "wait until", {{"condition", m.Make<BooleanSlotValue>(m, button, false)}}));
  // A released report keeps the wait going, and the frame after it asks again.
  robot.button.Raise(0, 0);
  StepFrame();
  // The pressed report ends the program directly, without another frame.
  robot.button.Raise(1, 0);
  EXPECT_FALSE(m.Running());
}

// f(a): g(a) then records a; g(b): records b. The inner call sees the caller's argument and the
// caller's arguments are visible again afterwards.
TEST_F(MachineTest, FunctionArgumentsPassThroughNestedCalls) {
  Machine m(interpreter);
  std::vector<RuntimeValue> seen;
  auto record = [&seen](const std::string& name) {
    // name is captured by value because the lambda outlives the call to record; seen is a local of
    // the test and can be captured by reference.
    return [&seen, name](Block& block, const InputMap&) {
      seen.push_back(block.Machine().GetLocalVariable(name));
      block.Performed();
    };
  };
  // A definition is a builder that gets the calling machine and returns the head of a new body.
  interpreter.SetFunctions({{"g",
                             [&](Machine& mm) -> Block* {
                               Block* body = mm.Make<SimpleBlockImp>(mm, nullptr, InputMap{}, nullptr, record("b"), nullptr);
                               return mm.Make<EmptyBlockImp>(mm, body);
                             }},
                            {"f", [&](Machine& mm) -> Block* {
                               Block* after = mm.Make<SimpleBlockImp>(mm, nullptr, InputMap{}, nullptr, record("a"), nullptr);
                               InputMap args;
                               // g's b is bound to the caller's a, so it has to be read from the
                               // arguments of f and not from those of g.
                               args.Add("b", ArgumentValue(mm, "a"));
                               Block* call = mm.Make<FunctionBlockImp>(mm, after, std::move(args), "g");
                               return mm.Make<EmptyBlockImp>(mm, call);
                             }}});
  InputMap args;
  args.Add("a", Number(m, 7));
  m.Run(m.Make<FunctionBlockImp>(m, nullptr, std::move(args), "f"));
  // ASSERT, because both entries are indexed below.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(ToNumber(seen[0]), 7.0f);  // g's b
  EXPECT_EQ(ToNumber(seen[1]), 7.0f);  // f's a after g returned
  // The arguments go away with the call, so a reads as nothing once f has returned.
  EXPECT_TRUE(IsNothing(m.GetLocalVariable("a")));
  EXPECT_FALSE(m.Running());
}

TEST_F(MachineTest, CallOfADeletedDefinitionCompletesAtOnce) {
  Machine m(interpreter);
  // No function named "gone" is registered; the call has to go on to its follower instead of
  // stopping the program.
  m.Run(m.Make<FunctionBlockImp>(m, m.Make<InstantBlock>(m, nullptr, &trace, "after"), InputMap{}, "gone"));
  EXPECT_EQ(Visits(trace, "after"), 1);
  EXPECT_FALSE(m.Running());
}

// A forever loop calling a function: each call's body is released when it returns, so
// neither memory nor robot subscriptions grow.
TEST_F(MachineTest, ForeverCallingAFunctionDoesNotGrowSubscriptions) {
  Machine m(interpreter);
  // The sensor is made inside the builder, so a new one is created per call. Any that was kept
  // after its call would show up in the subscriber counts.
  interpreter.SetFunctions({{"f", [](Machine& mm) -> Block* {
                               auto* light = Sensor(mm, "brightness", 0);
                               Block* body = Command(mm, nullptr, "turn",
                                                     {{"angle", mm.Make<NumberSlotValue>(mm, light, 0, -9999, 9999)}},
                                                     {{"index", EntryOf(0)}});
                               return mm.Make<EmptyBlockImp>(mm, body);
                             }}});
  // Console output is off during the loop. The switch is global, so it is turned back on
  // afterwards for the other tests.
  engine::Log::SetConsole(false);
  m.Run(Loop(m, nullptr, "forever", {}, m.Make<FunctionBlockImp>(m, nullptr, InputMap{}, "f")));
  for (int i = 0; i < 50; ++i) {
    // The reading of 100 fills the angle, the answer completes the servo command, and the frame
    // lets the loop call f again.
    robot.light.Raise(100, 0);
    robot.AnswerLast();
    StepFrame();
  }
  engine::Log::SetConsole(true);
  EXPECT_GE(std::count(robot.sent.begin(), robot.sent.end(), "SetServo(" + std::to_string(robot.sentIds.back()) + ",0,100)"), 1);
  // After 50 rounds there is still one light subscriber, the one of the current call.
  EXPECT_EQ(robot.light.SubscriberCount(), 1u);
  EXPECT_EQ(robot.actionResponse.SubscriberCount(), 1u);
  m.Stop();
  // Stop also releases the sensor of the call that was under way.
  EXPECT_EQ(robot.light.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace blocks_test
