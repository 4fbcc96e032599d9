// The flow screen on a robot program reached over loopback TCP that goes away and comes back
// within the reconnection time: the same modules leave a running program alone, other modules
// (one pulled out meanwhile) stop it, and the stop reaches the robot that came back.
#include <gtest/gtest.h>

#include "FlowScreenFixture.h"
#include "support/TcpRobotProgram.h"

namespace {

using engine::Vector2;

class FlowOverTcp : public testsupport::WithTcpRobotProgram<flowtest::FlowScreenTest> {
protected:
  static inline const std::uint64_t kModules = kTwoMotors;
  // A program whose start state drives without end, started with the Start button.
  void ConnectAndRun() {
    ASSERT_NO_FATAL_FAILURE(StartProgram(0, kModules));
    ASSERT_NO_FATAL_FAILURE(ConnectOverTcp());
    NewProgramFromHub();
    DragFromDock("Motion", "Dock Drive 0", Program().StartState()->position);
    Tap("Category Motion");
    Seconds(0.5);
    ASSERT_EQ(Program().StartState()->actions.size(), 1u);
    Tap("Play");
    Frames(2);
    ASSERT_TRUE(Workspace()->running());
  }
  int Stops() { 
    int n = 0;
    for (const auto& f : program().Received()) n += f.command == 0x30 && !f.body.empty() && f.body[0] == 0;
    return n;
  }
};

TEST_P(FlowOverTcp, ARobotProgramBackWithinTheTimeKeepsTheRunAChangedOneEndsIt) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndRun());
  ASSERT_TRUE(AwayAndBack(12, kModules));
  RunUntilReal([] { return false; }, 0.5);
  EXPECT_TRUE(Workspace()->running()) << "the robot came back with the modules it had";
  EXPECT_EQ(Stops(), 0);
  ASSERT_TRUE(AwayAndBack(3, kModules & ~kMotor2));  // a motor pulled out meanwhile
  EXPECT_TRUE(RunUntilReal([] { return !Workspace()->running(); }, 1));
  EXPECT_TRUE(RunUntilReal([this] { return Stops() > 0; })) << "the stop reaches the robot that came back";
  EXPECT_EQ(program().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowOverTcp, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
