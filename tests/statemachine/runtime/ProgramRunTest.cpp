// An editor's run on a fake robot port: every way a run ends says stop to the robot once, through
// the port the run was made on, and tells the editor once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "statemachine/runtime/ProgramRun.h"
#include "support/FakeRobotPort.h"
#include "support/FrameClock.h"

namespace {

namespace SM = StateMachine;
using testsupport::FakeRobotPort;

class ProgramRunTest : public ::testing::Test {
protected:
  // One state without actions: it ends on the first step.
  static void OneEmptyState(SM::StateMachine& m) { m.AddState(1, std::make_unique<SM::State>(nullptr, m.port())); }
  int Stops() const {
    int n = 0;
    for (const std::string& s : port.sent) n += s == "SetRunCommand(0)";
    return n;
  }

  FakeRobotPort port;
  SM::ProgramRun run{port};
  testsupport::FrameClock clock{testsupport::FrameClock::Frame::ClockOnly};
  int stopped = 0;
  engine::Subscription counted = run.stopped().Subscribe([this] { ++stopped; });
};

TEST_F(ProgramRunTest, TheStopButtonAndTheProgramsEndEachStopOnceThroughThePort) {
  struct Case {
    const char* how;
    void (*end)(SM::ProgramRun&);
  };
  const Case cases[] = {
      {"stop pressed twice", [](SM::ProgramRun& r) { r.Stop(), r.Stop(); }},
      {"the program's end, then stop", [](SM::ProgramRun& r) { r.Update(), r.Stop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    port.Clear();
    stopped = 0;
    run.Start(OneEmptyState, 1);
    ASSERT_TRUE(run.running());
    const int entered = Stops();  // entering a state sends run 0 as well
    run.Start(OneEmptyState, 1);
    EXPECT_EQ(Stops(), entered) << "a second start does nothing";
    c.end(run);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(Stops(), entered + 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(run.machine().states().empty()) << "the program is dropped";
  }
}

TEST_F(ProgramRunTest, AStopWithoutARunSendsNothing) {
  run.Stop();
  run.Update();
  EXPECT_TRUE(port.sent.empty());
  EXPECT_EQ(stopped, 0);
}

}  // namespace
