// Small programs built from holders in code, run against the simulated robot in stepped mode:
// every command goes through the real link to the robot, which checks it against the protocol
// and answers when its action ends or its trigger holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimLinkFixture.h"
#include "sim/SimRobot.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/runtime/StateMachine.h"

namespace {

namespace SM = StateMachine;
using Op = SM::Transition::Operator;
using testsupport::kFrameSeconds;

// Ties the machine, the simulated robot and the link to one frame clock, so a started program
// moves on only in the frames that Step runs. `announced` collects the states reported back over
// the link and `ended` counts the ends. The subscriptions are declared after the vector they write
// to, so they are destroyed before it.
class SimProgram : public simtest::SimLinkTest {
protected:
  void SetUp() override {
    SimLinkTest::SetUp();
    sim::SimConfig config;
    config.modules |= 1u << 16;  // a distance sensor as well
    MakeRobot(config);
    ASSERT_TRUE(Connect());
    // From here on the frames are the app's: robot time, main-thread queue, routines, the machine.
    app_.BeforeEachFrame([this](double dt) { robot_->Step(dt); });
    // The machine is updated after the frame's own work, so an answer the robot gives at the start
    // of a frame and the queue hands on within it can reach the machine in that same frame.
    app_.AfterEachFrame([this] { machine.Update(); });
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
    announced_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { announced.push_back(s); });
    // The host's part when a program ends. The call can come while the machine is still stepping,
    // in which case Clear drops the states only after that step. `ended` is what the test waits
    // on.
    machine.SetProgramEnded([this] {
      ++ended;
      machine.Stop();
      machine.Clear();
      ZukiInterface::SetRunCommand(0);
    });
  }
  // The machine and the queue hook let go first, while the base's link and robot are still there.
  void TearDown() override {
    machine.Clear();
    queue_.Reset();
    SimLinkTest::TearDown();
  }

  void Step(int frames = 1) { app_.Frames(frames); }
  // Frames until `done` holds, at most `limit` seconds; -1 when it never does.
  double SecondsUntil(const std::function<bool()>& done, double limit) {
    // `done` is asked before each frame: a condition that already holds gives 0 without running a
    // frame, and a `done` with side effects has them once per frame.
    for (int frames = 0; frames < testsupport::FrameClock::FramesIn(limit); ++frames) {
      if (done()) return frames * kFrameSeconds;
      Step();
    }
    return -1;
  }

  template <class H = DataHolder>
  H* ActionTile(const char* key, int element = 0) {
    auto* holder = Catalogue::MakeActionTile(key)->GetComponent<H>();
    holder->SetElementNumber(element);
    return holder;
  }
  template <class H = DataHolder>
  H* TriggerTile(const char* key, int element = 0) {
    auto* holder = Catalogue::MakeTriggerTile(key)->GetComponent<H>();
    holder->SetElementNumber(element);
    return holder;
  }
  // A negative target leaves the state without a default arrow: once its actions are done and no
  // trigger can fire any more, the program ends there.
  static std::unique_ptr<SM::State> NewState(int defaultTarget = -1) {
    return std::make_unique<SM::State>(
        defaultTarget < 0 ? nullptr : std::make_unique<SM::Transition>(defaultTarget, Op::And));
  }
  static std::unique_ptr<SM::Transition> Arrow(int target, std::unique_ptr<SM::Trigger> trigger) {
    auto arrow = std::make_unique<SM::Transition>(target, Op::Or);
    arrow->AddTrigger(std::move(trigger));
    return arrow;
  }

  SM::StateMachine machine;
  std::vector<int> announced;
  int ended = 0;

private:
  testsupport::FrameClock app_;
  engine::Subscription queue_, announced_;
};

// `build` takes the base fixture because SimPrograms has this struct as its parameter and so can
// only be declared after it.
struct SimCase {
  const char* name;
  // Builds the program (start state 1) and returns the test's action on the world, run each frame.
  std::function<std::function<void(sim::SimRobot&, double)>(SimProgram&)> build;
  std::vector<int> announced;  // the states entered, in order, until the program ends
  double endsWithin;           // seconds
};

class SimPrograms : public SimProgram, public ::testing::WithParamInterface<SimCase> {
public:
  using SimProgram::ActionTile;
  using SimProgram::Arrow;
  using SimProgram::NewState;
  using SimProgram::TriggerTile;
  SM::StateMachine& Machine() { return machine; }
};

// The cast holds only because the builders are called from TEST_P on a SimPrograms object; with
// another fixture derived from SimProgram it would be undefined.
SimPrograms& P(SimProgram& p) { return static_cast<SimPrograms&>(p); }
const auto kNothing = [](sim::SimRobot&, double) {};

const SimCase kCases[] = {
    {"MotorThenSound",
     [](SimProgram& p) {
       auto one = P(p).NewState(2);
       one->AddAction(P(p).ActionTile("motor")->GetStateMachineAction());  // 20: 200 units, 1 s
       P(p).Machine().AddState(1, std::move(one));
       auto two = P(p).NewState();
       two->AddAction(P(p).ActionTile("sound", 2)->GetStateMachineAction());
       P(p).Machine().AddState(2, std::move(two));
       return std::function<void(sim::SimRobot&, double)>(kNothing);
     },
     {1, 2},
     3},
    {"ButtonBeatsAnEndlessDrive",
     [](SimProgram& p) {
       auto* drive = P(p).ActionTile<DriveDataHolder>("drive");
       drive->SetDistance(150);
       // State 3 follows only if the drive ends by itself. The button has to open the arrow to
       // state 2 before that, so a 3 among the announced states would mean the drive had finished
       // first.
       auto one = P(p).NewState(3);
       one->AddAction(drive->GetStateMachineAction());
       one->AddTransition(P(p).Arrow(2, P(p).TriggerTile("clicked")->GetStateMachineTrigger()));
       P(p).Machine().AddState(1, std::move(one));
       P(p).Machine().AddState(2, P(p).NewState());
       P(p).Machine().AddState(3, P(p).NewState());
       return std::function<void(sim::SimRobot&, double)>([](sim::SimRobot& robot, double t) {
         // These exact comparisons need the summed frame times to land on 0.5 and 0.625 without
         // rounding; with a frame length that steps past them the button would never be pressed.
         if (t == 0.5) robot.PressButton(0);
         if (t == 0.625) robot.ReleaseButton(0);
       });
     },
     {1, 2},
     2},
    {"ObstacleLeavesALightOn",
     [](SimProgram& p) {
       auto* light = P(p).ActionTile<LightDataHolder>("light");
       light->SetTime(11);  // stays on
       auto one = P(p).NewState();
       one->AddAction(light->GetStateMachineAction());
       auto* near = P(p).TriggerTile<DataHolder>("obstacle");
       EXPECT_TRUE(near->SetSaved("value", "40"));
       one->AddTransition(P(p).Arrow(2, near->GetStateMachineTrigger()));
       P(p).Machine().AddState(1, std::move(one));
       P(p).Machine().AddState(2, P(p).NewState());
       return std::function<void(sim::SimRobot&, double)>([](sim::SimRobot& robot, double t) {
         // 25 lies under the 40 saved in the tile, and the test sets no distance before this,
         // which leaves one second of the 2 s limit for the arrow to be taken.
         if (t == 1.0) robot.SetDistance(0, 25);
       });
     },
     {1, 2},
     2},
    {"LoopOfTwoLightsTwice",
     [](SimProgram& p) {
       for (int id = 1; id <= 2; ++id) {
         auto member = P(p).NewState();
         member->AddAction(P(p).ActionTile("light")->GetStateMachineAction());  // 1 s each
         P(p).Machine().AddState(id, std::move(member));
       }
       // The members have no default arrows, as the loop decides what follows them: two rounds
       // over 1 and 2, then 3. Four lights of 1 s take 4 s, leaving about 3 of the 7 s for the
       // sound.
       P(p).Machine().AddLoop(std::make_unique<SM::Loop>(std::vector<int>{1, 2}, 2, std::make_unique<SM::Transition>(3, Op::And)));
       auto three = P(p).NewState();
       three->AddAction(P(p).ActionTile("sound")->GetStateMachineAction());
       P(p).Machine().AddState(3, std::move(three));
       return std::function<void(sim::SimRobot&, double)>(kNothing);
     },
     {1, 2, 1, 2, 3},
     7},
    {"StandbyThenBlink",
     [](SimProgram& p) {
       auto* wait = P(p).ActionTile<DataHolder>("standby");
       EXPECT_TRUE(wait->SetSaved("time", "2"));
       auto one = P(p).NewState(2);
       one->AddAction(wait->GetStateMachineAction());
       P(p).Machine().AddState(1, std::move(one));
       auto* blink = P(p).ActionTile<BlinkDataHolder>("blink");
       blink->SetTimes(2);
       blink->SetFrequency(4);
       auto two = P(p).NewState();
       two->AddAction(blink->GetStateMachineAction());
       P(p).Machine().AddState(2, std::move(two));
       return std::function<void(sim::SimRobot&, double)>(kNothing);
     },
     {1, 2},
     4},
};

TEST_P(SimPrograms, RunsToItsEndOnTheRobot) {
  auto world = GetParam().build(*this);
  machine.Start(1);
  double t = 0;
  const double took = SecondsUntil(
      [&] {
        // The world acts before the end is checked and before the frame runs, so a press at t =
        // 0.5 is already there when that frame's robot step begins.
        world(*robot_, t);
        t += kFrameSeconds;
        return ended > 0;
      },
      GetParam().endsWithin);
  EXPECT_GE(took, 0) << "the program did not end";
  Step(2);  // the last announcement arrives
  EXPECT_EQ(announced, GetParam().announced);
  for (const auto& f : robot_->Findings()) ADD_FAILURE() << std::hex << int(f.command) << " " << f.rule;
  // Interrupted work counts too: a drive cut short by the button may not stay open on the robot,
  // nor a trigger stay armed.
  EXPECT_EQ(robot_->OutstandingActions(), 0u);
  EXPECT_EQ(robot_->ArmedTriggers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, SimPrograms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
