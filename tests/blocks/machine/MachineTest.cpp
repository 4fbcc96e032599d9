// The interpreter: running chains, the per-frame budget, the stack, ids, completions and scopes.
#include "blocks/MachineHelpers.h"

namespace blocks_test {
namespace {

// Each block takes its successor when it is made, so the chain is built from the tail: block
// `count` first, block 1 last. The labels still read 1 to `count` in running order, and a count of
// 0 gives a null chain. The blocks keep a pointer to `trace`, which must outlive their run.
Block* InstantChain(Machine& m, int count, std::vector<std::string>& trace) {
  Block* next = nullptr;
  for (int i = count; i >= 1; --i) next = m.Make<InstantBlock>(m, next, &trace, std::to_string(i));
  return next;
}

TEST_F(MachineTest, TwentyCompletionsPerFrameThenTheRestNextFrame) {
  Machine m(interpreter);
  Block* chain = InstantChain(m, 25, trace);
  m.Run(chain);
  // Blocks 1-20 complete in the first frame; 21 is performed but its completion waits a frame.
  EXPECT_EQ(trace.back(), "perform 21");
  EXPECT_EQ(log.Count("Execution finished"), 0);
  EXPECT_TRUE(m.Running());
  StepFrame();
  EXPECT_EQ(trace.back(), "perform 25");
  EXPECT_EQ(log.Count("Execution finished"), 1);
  EXPECT_FALSE(m.Running());
  // The count covers the latest frame alone: the second frame completes blocks 21 to 25, so it
  // reads 5 and not 25.
  EXPECT_EQ(m.BlocksPerFrame(), 5);
}

TEST_F(MachineTest, SingleBlockChainRaisesEventsOnce) {
  Machine m(interpreter);
  int changed = 0, finished = 0;
  // Both subscriptions come before Run because an instant block completes inside that call. A
  // later subscriber would miss both events.
  auto s1 = m.BlockChangedEvent.Subscribe([&](Block*) { ++changed; });
  auto s2 = m.FinishedEvent.Subscribe([&] { ++finished; });
  m.Run(InstantChain(m, 1, trace));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains("Execution finished"));
  EXPECT_EQ(m.Current(), nullptr);
}

TEST_F(MachineTest, LoopBlockReturnsWithoutEnterOrBlockChanged) {
  Machine m(interpreter);
  Block* inner = InstantChain(m, 1, trace);
  // Two passes over a one-block inner chain give two enter/perform pairs. The few completions fit
  // in one frame's budget, so the whole loop ends inside Run.
  Block* loop = Loop(m, nullptr, "repeat times", {{"times", Number(m, 2)}}, inner);
  std::vector<Block*> changed;
  auto s = m.BlockChangedEvent.Subscribe([&](Block* b) { changed.push_back(b); });
  m.Run(loop);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter 1", "perform 1", "enter 1", "perform 1"}));
  // Run raises for the loop and for each start of the inner chain, never for the return.
  EXPECT_EQ(changed, (std::vector<Block*>{loop, inner, inner}));
  EXPECT_FALSE(m.Running());
}

TEST_F(MachineTest, BlockIdsWrapThroughZeroAcrossMachines) {
  Machine a(interpreter);
  Block* last = nullptr;
  // Ids come from a counter held by the interpreter, not the machine: the first machine's 200
  // blocks take 0 to 199, and the second machine's 56 carry on with 200 to 255.
  for (int i = 0; i < 200; ++i) last = a.Make<EmptyBlockImp>(a, nullptr);
  EXPECT_EQ(last->Id(), 199);
  Machine b(interpreter);
  for (int i = 0; i < 56; ++i) last = b.Make<EmptyBlockImp>(b, nullptr);
  EXPECT_EQ(last->Id(), 255);
  EXPECT_EQ(b.Make<EmptyBlockImp>(b, nullptr)->Id(), 0);  // the 257th block
}

TEST_F(MachineTest, ChainIdsAreTakenFromTheLastBlockToTheFirst) {
  Machine m(interpreter);
  Block* chain = InstantChain(m, 3, trace);
  // The helper makes the last block first, so the ids run against the running order: the three
  // blocks hold 2, 1 and 0.
  EXPECT_EQ(chain->Id(), 2);
  EXPECT_EQ(chain->Next()->Next()->Id(), 0);
}

TEST_F(MachineTest, CompletionOfAnotherBlockIsLoggedAsWrongOrLate) {
  Machine m(interpreter);
  Block* other = m.Make<EmptyBlockImp>(m, nullptr);
  Block* waiting = Command(m, nullptr, "wait", {{"time", Number(m, 1)}});
  m.Run(waiting);
  // Only the current block can move the chain on. A completion from any other block of the same
  // machine is logged by class name, and the wait stays current.
  m.Performed(other);
  EXPECT_TRUE(log.Contains("Performed wrong block: ScratchEmptyBlock.BlockImp"));
  EXPECT_EQ(m.Current(), waiting);
  m.Stop();
  // The delay's timer still fires after stop: reported late, nothing moves.
  StepFrame(70);
  EXPECT_TRUE(log.Contains("Late block performed: ScratchSimpleBlock.BlockImp"));
  EXPECT_EQ(robot.sent.size(), 0u);
}

TEST_F(MachineTest, ActionResponseWithOtherStatusIsIgnored) {
  Machine m(interpreter);
  Block* turn = Command(m, nullptr, "turn", {{"angle", Number(m, 30)}}, {{"index", EntryOf(0)}});
  m.Run(turn);
  // The response must match on both id and status: here the id is right but the status is 0. The
  // next one has status 1 but the id of another block, so the turn still waits.
  robot.actionResponse.Raise(static_cast<std::uint8_t>(turn->Id()), 0);
  EXPECT_TRUE(m.Running());
  robot.actionResponse.Raise(static_cast<std::uint8_t>(turn->Id() + 1), 1);
  EXPECT_TRUE(m.Running());
  robot.AnswerLast();
  EXPECT_FALSE(m.Running());
}

// A pattern block: sends nothing, awaits the given echoes.
class EchoBlock : public Block {
public:
  EchoBlock(ScratchMachine::Machine& m, std::vector<std::vector<std::uint8_t>> patterns) : Block(m, nullptr, {}), patterns_(std::move(patterns)) {}
  void Perform() override {
    // Each entry is registered separately, equal ones included, so the block stays current until
    // every pattern has met an echo of its own.
    for (auto& p : patterns_) AddPattern(0x53, p);
  }
  std::string_view ClassName() const override { return "EchoBlock"; }

private:
  std::vector<std::vector<std::uint8_t>> patterns_;
};

TEST_F(MachineTest, EchoPatternsAreRemovedOneFramePerEcho) {
  Machine m(interpreter);
  m.Run(m.Make<EchoBlock>(m, std::vector<std::vector<std::uint8_t>>{{1}, {1}}));
  robot.command.Raise(0x53, {});      // shorter than the pattern: no match
  robot.command.Raise(0x52, {1});     // other command
  EXPECT_TRUE(m.Running());
  // A pattern matches as a prefix: {1} accepts {1, 9}, while the empty payload above was too
  // short.
  robot.command.Raise(0x53, {1, 9});  // removes one of the two equal patterns
  EXPECT_TRUE(m.Running());
  robot.command.Raise(0x53, {1});
  EXPECT_FALSE(m.Running());
  // The block stops listening to the robot's commands once its last pattern has gone.
  EXPECT_FALSE(robot.command.HasSubscribers());
}

TEST_F(MachineTest, LostEchoCompletesAfterTheEchoTimeOut) {
  Machine m(interpreter);
  m.Run(m.Make<EchoBlock>(m, std::vector<std::vector<std::uint8_t>>{{2}}));
  // At 64 frames a second this stops one frame short of the time-out. The next two frames pass it,
  // so the test holds the limit from both sides.
  StepFrame(static_cast<int>(Block::EchoTimeoutSeconds * 64) - 1);
  EXPECT_TRUE(m.Running());
  StepFrame(2);
  EXPECT_FALSE(m.Running());
  EXPECT_TRUE(log.Contains("Echo time-out: EchoBlock"));
}

TEST_F(MachineTest, LocalScopesNestAndRestore) {
  Machine m(interpreter);
  EXPECT_TRUE(IsNothing(m.GetLocalVariable("x")));
  m.PushLocal();
  m.SetLocalVariable("x", 1.0f);
  m.PushLocal();
  EXPECT_TRUE(IsNothing(m.GetLocalVariable("x")));  // innermost scope only
  m.SetLocalVariable("x", 2.0f);
  // Popping drops the inner x = 2 with its scope, and the outer x = 1 shows again unchanged.
  m.PopLocal();
  EXPECT_EQ(ToNumber(m.GetLocalVariable("x")), 1.0f);
}

TEST_F(MachineTest, GlobalVariablesAreSharedAndStopEmptiesThemForAll) {
  Machine a(interpreter), b(interpreter);
  interpreter.SetVariable("n", 3.0f);
  EXPECT_EQ(ToNumber(interpreter.GetVariable("n")), 3.0f);
  // Machine `b` has run nothing, yet its Stop empties the variables that `a` sees too, because
  // they belong to the shared interpreter.
  b.Stop();
  EXPECT_TRUE(interpreter.globals().Empty());
  EXPECT_TRUE(IsNothing(interpreter.GetVariable("n")));
  EXPECT_TRUE(log.Contains("Unknown global variable: n"));
}

// Two block editors' runtimes on one port: ids, variables, stops and steps stay each one's own.
TEST_F(MachineTest, TwoInterpretersShareNothing) {
  Interpreter other(robot);
  Machine a(interpreter), b(other);
  EXPECT_EQ(a.Make<EmptyBlockImp>(a, nullptr)->Id(), 0);
  EXPECT_EQ(b.Make<EmptyBlockImp>(b, nullptr)->Id(), 0);
  EXPECT_EQ(a.Make<EmptyBlockImp>(a, nullptr)->Id(), 1);
  interpreter.SetVariable("n", 1.0f);
  other.SetVariable("n", 2.0f);
  b.Stop();
  EXPECT_EQ(ToNumber(interpreter.GetVariable("n")), 1.0f);
  EXPECT_TRUE(other.globals().Empty());
  // A delay of b's is not stepped by a's interpreter.
  b.Run(Command(b, nullptr, "wait", {{"time", Number(b, 0)}}));
  // Even a wait of 0 s needs a step of its own interpreter. The fixture's StepFrame moves only
  // `interpreter`, so `b` is still running after two frames.
  StepFrame(2);
  EXPECT_TRUE(b.Running());
  // The qualified name reaches the namespace's function, which takes the interpreter to step.
  blocks_test::StepFrame(other);
  EXPECT_FALSE(b.Running());
}

TEST_F(MachineTest, NewestIsTheLatestMachineStillAlive) {
  EXPECT_EQ(interpreter.Newest(), nullptr);
  auto a = std::make_unique<Machine>(interpreter);
  EXPECT_EQ(interpreter.Newest(), a.get());
  {
    Machine b(interpreter);
    EXPECT_EQ(interpreter.Newest(), &b);
  }
  // When the newest machine goes, the answer falls back to the one before it, so the interpreter
  // has to track all its living machines and not just the last one made.
  EXPECT_EQ(interpreter.Newest(), a.get());
  a.reset();
  EXPECT_EQ(interpreter.Newest(), nullptr);
}

TEST_F(MachineTest, RecursionOverflowsTheStack) {
  Machine m(interpreter);
  int finished = 0;
  auto s = m.FinishedEvent.Subscribe([&] { ++finished; });
  // f calls f: the body is the definition's empty block followed by a call of f.
  interpreter.SetFunctions({{"f", [](Machine& mm) -> Block* {
                               // The call is made first because the empty block takes it as its
                               // successor. A body is built for a given machine, so each call of f
                               // can get fresh blocks.
                               Block* call = mm.Make<FunctionBlockImp>(mm, nullptr, InputMap{}, "f");
                               return mm.Make<EmptyBlockImp>(mm, call);
                             }}});
  Block* start = m.Make<FunctionBlockImp>(m, nullptr, InputMap{}, "f");
  engine::Log::SetConsole(false);
  m.Run(start);
  // Recursion is spread over frames by the completion budget. The cap of 200 frames makes a
  // machine that never ends fail the checks below instead of hanging the test.
  for (int i = 0; i < 200 && m.Running(); ++i) StepFrame();
  engine::Log::SetConsole(true);
  EXPECT_EQ(log.Count("Stack overflow!"), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(m.Running());
  // The frame that went over the limit is still counted: an overflow ends the run without
  // unwinding the stack, hence the limit plus one.
  EXPECT_EQ(m.StackSize(), Machine::MaxStackFrames + 1);
  m.Stop();
}

TEST_F(MachineTest, ReleasedMachineInsideItsOwnEventIsFreedAfterwards) {
  auto owner = std::make_unique<Machine>(interpreter);
  Machine* m = owner.get();
  // The handler gives up ownership while the machine is still raising this very event. Release
  // therefore has to keep the object alive until the call has returned through it.
  auto s = m->FinishedEvent.Subscribe([&] { interpreter.Release(std::move(owner)); });
  m->Run(Command(*m, nullptr, "turn", {{"angle", Number(*m, 10)}}, {{"index", EntryOf(0)}}));
  // The answer completes the only block, which raises the finished event and so the release. By
  // the time this call returns the machine is gone, as the checks on Newest and the subscribers
  // show.
  robot.AnswerLast();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(interpreter.Newest(), nullptr);
  EXPECT_FALSE(robot.actionResponse.HasSubscribers());
}

TEST_F(MachineTest, StopDisposesEveryRuntimeObject) {
  Machine m(interpreter);
  m.Run(m.Make<EchoBlock>(m, std::vector<std::vector<std::uint8_t>>{{1}}));
  EXPECT_TRUE(robot.command.HasSubscribers());
  // The echo is still pending here, so Stop itself has to end the subscription. That is why the
  // late echo below is not even logged.
  m.Stop();
  EXPECT_FALSE(robot.command.HasSubscribers());
  EXPECT_EQ(m.Current(), nullptr);
  robot.command.Raise(0x53, {1});  // a late echo reaches nothing
  EXPECT_FALSE(log.ContainsPrefix("Late block performed"));
}

}  // namespace
}  // namespace blocks_test
