// Ids, responses and disposal of runtime actions and triggers.
#include "statemachine/runtime/ProgramFixture.h"

using namespace smtest;

namespace {

class RuntimeObjects : public ProgramTest {};

TEST_F(RuntimeObjects, IdsRollOverAfter256AndSkipIdsStillHeld) {
  auto held = std::make_unique<SM::Action>();
  const int first = held->id();
  for (int i = 0; i < 255; ++i) SM::Action passing;  // made and disposed
  auto next = std::make_unique<SM::Action>();
  EXPECT_EQ(next->id(), (first + 1) & 0xFF);  // `first` is still held
  held.reset();
  for (int i = 0; i < 254; ++i) SM::Trigger passing;
  SM::Action wrapped;
  EXPECT_EQ(wrapped.id(), first);  // free again: the counter gives it once more
}

TEST_F(RuntimeObjects, MoreThan256LiveObjectsShareIdsWithOneWarning) {
  engine::LogCapture log;
  std::vector<std::unique_ptr<SM::Action>> live;
  for (int i = 0; i < 300; ++i) live.push_back(std::make_unique<SM::Action>());
  EXPECT_EQ(log.Count("All 256 action ids are in use"), 1);
}

TEST_F(RuntimeObjects, OnlyItsOwnIdWithStatusOneCompletesAnAction) {
  SM::Action a, b;
  ReportNow({0xC0, 2, static_cast<std::uint8_t>(a.id()), 0});
  ReportNow({0xC0, 2, static_cast<std::uint8_t>(b.id()), 1});
  EXPECT_FALSE(a.IsDone());
  EXPECT_TRUE(b.IsDone());
}

TEST_F(RuntimeObjects, DisposedObjectsIgnoreAnswers) {
  SM::Action a;
  SM::Trigger t;
  a.Dispose();
  t.Dispose();
  EXPECT_FALSE(RobotPort::Current().ids().IsHeld(a.id()));
  ReportNow({0xC0, 2, static_cast<std::uint8_t>(a.id()), 1});
  ReportNow({0xC0, 2, static_cast<std::uint8_t>(t.id()), 1});
  EXPECT_FALSE(a.IsDone());
  EXPECT_FALSE(t.IsDone());
}

// An earlier listener clears the program while the answer is being raised: the disposed
// objects are not called (ASan would see a call into freed memory).
TEST_F(RuntimeObjects, AProgramClearedDuringAnAnswerIsNotCalled) {
  engine::Subscription first = ZukiInterface::ActionResponseEvent.Subscribe([this](std::uint8_t, std::uint8_t) { machine.Clear(); });
  auto one = State();
  one->AddAction(Act("motor"));
  one->AddAction(Act("sound"));
  machine.AddState(1, std::move(one));
  machine.Start(1);
  Answer(0xA4);
  Step();
  EXPECT_TRUE(machine.states().empty());
  EXPECT_EQ(RobotPort::Current().ids().HeldCount(), 0);
}

// The host's end-of-program callback clears the machine; the disposal waits for the step.
TEST_F(RuntimeObjects, ClearingDuringTheStepWaitsUntilTheStepHasEnded) {
  machine.SetProgramEnded(nullptr);
  auto one = State();
  auto t = std::make_unique<SM::Transition>(2, SM::Transition::Operator::Or);
  struct ClearingTrigger : SM::Trigger {
    SM::StateMachine* machine;
    bool CheckCondition() override {
      machine->Clear();  // under the running step
      Done();
      return true;
    }
  };
  auto trigger = std::make_unique<ClearingTrigger>();
  trigger->machine = &machine;
  t->AddTrigger(std::move(trigger));
  one->AddTransition(std::move(t));
  machine.AddState(1, std::move(one));
  machine.Start(1);
  Step();
  EXPECT_TRUE(machine.states().empty());
  EXPECT_EQ(machine.current(), 2);
  EXPECT_EQ(RobotPort::Current().ids().HeldCount(), 0);
}

}  // namespace
