// A flow drawing compiled into the state-machine runtime, without a robot (robot actions never
// complete): how a run ends, waits on triggers, takes the first trigger-less arrow, and never
// leaves a Drive state except through a trigger.
#include <gtest/gtest.h>

#include "flow/FlowProgram.h"
#include "link/ZukiInterface.h"
#include "support/FrameClock.h"

namespace {

using engine::Vector2;
using flow::ActionKind;
using flow::FlowActionData;
using flow::FlowProgram;

std::shared_ptr<FlowActionData> Wait(float seconds) {
  auto d = std::make_shared<FlowActionData>(FlowActionData::Make(ActionKind::Wait, 0));
  d->time = seconds;
  return d;
}

struct FlowRunner {
  FlowProgram program;
  StateMachine::StateMachine machine;
  bool ended = false;
  testsupport::FrameClock clock;
  FlowRunner() { machine.SetProgramEnded([this] { ended = true; }); }
  void Start() {
    machine.Clear();
    program.Build(machine);
    machine.Start(program.StartState()->id);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Frames(1);
      machine.Update();
    }
  }
};

TEST(FlowRun, AnEmptyStartStateEndsOnTheFirstFrame) {
  FlowRunner r;
  r.program.AddState({0, 0}, true);
  r.Start();
  r.Frames(1);
  EXPECT_TRUE(r.ended);
}

TEST(FlowRun, TheFirstTriggerlessArrowIsTakenOnceTheActionsAreDone) {
  FlowRunner r;
  flow::FlowState* a = r.program.AddState({0, 0}, true);
  flow::FlowState* b = r.program.AddState({400, 0});
  flow::FlowState* c = r.program.AddState({0, 400});
  r.program.AddAction(a, Wait(0.5f), {0, 0});
  r.program.AddAction(b, Wait(5), {400, 0});
  r.program.AddAction(c, Wait(5), {0, 400});
  r.program.Connect(a, b);
  r.program.Connect(a, c);
  r.Start();
  r.Frames(20);
  EXPECT_EQ(r.machine.current(), a->id);
  r.Frames(20);
  EXPECT_EQ(r.machine.current(), b->id);
}

TEST(FlowRun, ADriveStateWaitsForItsTriggerAndATimerTakesTheArrow) {
  FlowRunner r;
  flow::FlowState* a = r.program.AddState({0, 0}, true);
  flow::FlowState* b = r.program.AddState({400, 0});
  r.program.AddAction(a, std::make_shared<FlowActionData>(FlowActionData::Make(ActionKind::Drive, 0)), {0, 0});
  r.program.AddAction(b, Wait(9), {400, 0});
  EXPECT_LT(a->Duration(), 0) << "no drain for a state that never ends by itself";
  flow::FlowState* c = r.program.AddState({0, 400});
  r.program.AddAction(c, Wait(9), {0, 400});
  r.program.Connect(a, c);  // a default arrow: never taken, the drive never completes
  flow::FlowTransition* timed = r.program.Connect(a, b);
  auto timer = std::make_shared<flow::FlowTriggerData>(flow::FlowTriggerData::Make(flow::TriggerKind::Timer, 0));
  timer->value = 1500;
  r.program.PushTrigger(timed, timer);
  r.Start();
  r.Frames(90);  // 1.4 s
  EXPECT_EQ(r.machine.current(), a->id);
  r.Frames(10);
  EXPECT_EQ(r.machine.current(), b->id);
  EXPECT_FALSE(r.ended);

  // After a stop, the next run starts at the start state again.
  r.machine.Stop();
  r.Start();
  EXPECT_EQ(r.machine.current(), a->id);
}

}  // namespace
