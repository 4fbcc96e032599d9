// The runtime on a fake robot port: a program of compiled values asks its port for exactly the
// commands it sends, and the port's answers move it on. No link, no editor, no scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "statemachine/runtime/StateMachine.h"
#include "support/FakeRobotPort.h"
#include "support/FrameClock.h"

namespace {

namespace SM = StateMachine;
namespace act = StateMachine::act;
namespace when = StateMachine::when;
using testsupport::FakeRobotPort;
using Op = SM::Transition::Operator;

// Runs the machine on a fake port and a stepped clock. Tests build states with State(), Act() and
// Arrow(), which all use the fixture's one port, then start the machine, feed answers in by id and
// compare the port's log. An answer is acted on in the next Step(), not at the moment Answer() is
// called.
class RuntimeOnFakePort : public ::testing::Test {
protected:
  void SetUp() override {
    // The generator is shared by the whole process, so a fixed seed keeps draws made by earlier
    // tests from changing the ones made here.
    engine::Random::Shared().Seed(7);
    // The callback only counts. It neither stops nor clears the machine, so a current() of 0 after
    // the end is the machine's own doing.
    machine.SetProgramEnded([this] { ++ended; });
  }
  void TearDown() override { machine.Clear(); }

  // Clock and machine advance in turn, one frame at a time. Moving the clock by all frames at once
  // would give the machine a single update for the whole span.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Frames(1);
      machine.Update();
    }
  }
  // A negative target means no default arrow: once such a state's actions are done and it has no
  // other arrow, the program ends.
  std::unique_ptr<SM::State> State(int defaultTarget = -1) {
    return std::make_unique<SM::State>(
        defaultTarget < 0 ? nullptr : std::make_unique<SM::Transition>(defaultTarget, Op::And), port);
  }
  std::unique_ptr<SM::Action> Act(SM::ActionValue value) { return std::make_unique<SM::Action>(std::move(value), port); }
  std::unique_ptr<SM::Transition> Arrow(int target, SM::TriggerValue value) {
    auto t = std::make_unique<SM::Transition>(target, Op::Or);
    t->AddTrigger(std::make_unique<SM::Trigger>(std::move(value), port));
    return t;
  }
  // The port's log with the id of each id-carrying command shown as "#": ids come from the
  // port's counter, which earlier cases moved on.
  static std::string WithoutIds(const FakeRobotPort& port) {
    std::string out;
    // Index of the first id not yet matched. sentIds has entries only for commands that carry an
    // id, so it advances more slowly than the loop over sent.
    std::size_t next = 0;
    // Taken by value, because the id is replaced in the entry and the port's own log must stay as
    // it was.
    for (std::string entry : port.sent) {
      const std::size_t open = entry.find('(');
      const std::string id = next < port.sentIds.size() ? std::to_string(port.sentIds[next]) : std::string();
      // The id counts only as the first argument with a comma after it. With id 5,
      // "SetMotor(5,1,100,89,200)" becomes "SetMotor(#,1,100,89,200)", while "AnnounceState(5)"
      // stays as it is and does not use the id up. As long as ids are left, an entry needs a "(":
      // compare() throws when open is npos.
      if (!id.empty() && entry.compare(open, id.size() + 2, "(" + id + ",") == 0) {
        entry.replace(open + 1, id.size(), "#");
        ++next;
      }
      out += (out.empty() ? "" : " | ") + entry;
    }
    return out;
  }
  std::string Sent() const { return WithoutIds(port); }

  // Declared before the machine, which is built with it. Members are destroyed in reverse order,
  // so the port also outlives the machine and the states in it.
  FakeRobotPort port;
  SM::StateMachine machine{port};
  testsupport::FrameClock clock{testsupport::FrameClock::Frame::ClockOnly};
  int ended = 0;
};

TEST_F(RuntimeOnFakePort, StatesSendTheirValuesAndTheAnswersMoveTheProgramOn) {
  auto one = State(2);
  one->AddAction(Act(act::Motor{1, 100, 200}));
  one->AddAction(Act(act::Sound{3, false}));
  machine.AddState(1, std::move(one));
  auto two = State();
  two->AddAction(Act(act::Led{0, 10, 20, 30, false, 255, 1000, 0}));
  machine.AddState(2, std::move(two));

  machine.Start(1);
  EXPECT_EQ(Sent(), "AnnounceState(1) | SetRunCommand(0) | SetMotor(#,1,100,89,200) | PlaySound(#,3)");
  // Copied before the log is cleared, as both ids are answered later. They stand in the order the
  // actions were added: first[0] is the motor's, first[1] the sound's.
  const std::vector<int> first = port.sentIds;
  port.Clear();
  port.Answer(first[0]);
  Step();
  EXPECT_EQ(machine.current(), 1);  // the sound is still playing
  EXPECT_EQ(port.Log(), "");
  port.Answer(first[1]);
  Step();
  EXPECT_EQ(machine.current(), 2);
  // On a move between states the announcement follows the new state's commands, whereas Start()
  // announces first.
  EXPECT_EQ(Sent(), "SetRunCommand(0) | SetLed(#,0,10,20,30,1000,0) | AnnounceState(2)");
  // State 2 has no arrow, so its last answer ends the program: current() falls to 0 and the
  // callback runs once.
  port.AnswerLast();
  Step();
  EXPECT_EQ(machine.current(), 0);
  EXPECT_EQ(ended, 1);
}

// Each value kind as the port sees it, on the robot facts the port reports at the moment of sending.
TEST_F(RuntimeOnFakePort, EachValueAsksThePortForItsCommands) {
  struct Case {
    const char* what;
    SM::ActionValue value;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they change
    // the robot only through their argument.
    void (*robot)(FakeRobotPort&);
    const char* sent;
  };
  auto none = [](FakeRobotPort&) {};
  // The motor arguments are bit masks. 63 is motors 0 to 5; with motors 2 to 5 absent only bits 0
  // and 1 remain, giving 3, and the second mask shrinks likewise from 42 to 42 & 3 = 2. The
  // reversed cases expect -43, which is ~42. A turn of -90 at speed 40 is sent as speed -40 and
  // angle 90. Load commands carry no id, so they show no "#", and they must come before the
  // command that displays what they loaded.
  const Case cases[] = {
      {"drive steers on a second generation", act::Drive{false, 100, 200, 30}, none,
       "SetDriveSteering(#,63,42,100,89,200,30)"},
      {"drive without steering", act::Drive{true, -100, 200, 0}, none, "SetDrive(#,63,-43,-100,89,200)"},
      {"drive steering on a first generation", act::Drive{false, 100, 200, 30},
       [](FakeRobotPort& r) { r.zuki2 = false; }, "SetDrive(#,63,42,100,89,200)"},
      {"drive over the present motors only", act::Drive{false, 50, 10, 0},
       [](FakeRobotPort& r) { for (int i = 2; i < 6; ++i) r.SetPresent(ModuleType::Motor, i, false); },
       "SetDrive(#,3,2,50,89,10)"},
      {"turn on the lowest accelerometer", act::Turn{-90, -90, 40},
       [](FakeRobotPort& r) { r.SetPresent(ModuleType::Accelerometer, 0, false); },
       "GyroAssistedTurn(#,1,63,0,-40,89,90)"},
      {"turn without accelerometer", act::Turn{45, 45, 40},
       [](FakeRobotPort& r) { for (int i = 0; i < 4; ++i) r.SetPresent(ModuleType::Accelerometer, i, false); },
       "SetTurn(#,63,0,40,89,45)"},
      {"turn on a first generation drives", act::Turn{100, 100, 40},
       [](FakeRobotPort& r) { r.zuki2 = r.zuki3 = false; }, "SetDrive(#,63,0,40,89,157)"},
      {"gyro-or-drive turn without accelerometer", act::GyroOrDriveTurn{-30, 90, 14},
       [](FakeRobotPort& r) { for (int i = 0; i < 4; ++i) r.SetPresent(ModuleType::Accelerometer, i, false); },
       "SetDrive(#,63,0,-30,89,14)"},
      {"motor angle counter-clockwise", act::MotorAngle{2, 90, 90}, none, "MotorAngle(#,2,90,1)"},
      {"servo", act::Servo{1, -20, -20, false}, none, "SetServo(#,1,-20)"},
      {"line follow reversed", act::LineFollow{1, true, 60, 3, 4}, none, "SetLinetracker(#,1,63,-43,60,3,4)"},
      {"recorded sound", act::Sound{4, true}, none, "PlayRecordedSound(#,4)"},
      {"matrix picture", act::MatrixPicture{0, {1, 2, 3, 4, 5, 6, 7, 8}, 2000}, none,
       "SetLedScreen(#,0,[1,2,3,4,5,6,7,8],2000)"},
      {"matrix text", act::MatrixText{1, 2, 3, 4, {72, 105}}, none, "SetLedScreenText(#,1,2,3,4,[72,105])"},
      {"display picture", act::DisplayPicture{1, {1}, {2}, 3000}, none,
       "LoadCustomImage(0,1,[1]) | LoadCustomImage(1,1,[2]) | SetDisplayImage(#,1,255,0,3000)"},
      {"display text", act::DisplayText{0, 1, {65, 66}, 500}, none,
       "LoadCustomText(0,[65,66]) | SetDisplayText(#,0,1,2,500)"},
      {"display animation numbers its frames", act::DisplayAnimation{2, {{{1}, {2}}, {{3}, {4}}}, 255, 5, 0, 0, 1000}, none,
       "LoadCustomAnimationFrame(0,2,0,[1]) | LoadCustomAnimationFrame(1,2,0,[2]) | LoadCustomAnimationFrame(0,2,1,[3]) | "
       "LoadCustomAnimationFrame(1,2,1,[4]) | SetAnimation(#,2,255,5,0,0,2,1000)"},
      {"a wait sends nothing", act::Wait{1, false}, none, ""},
      {"an endless action sends nothing", act::Endless{}, none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new port for each case, so that motors or sensors taken away in one case are present again
    // in the next and the log starts empty.
    FakeRobotPort fresh;
    c.robot(fresh);
    // A port's ids start at 0, which the commands' first numbers could not be told from: this one
    // has given out 200 before.
    RobotPort& used = fresh;
    for (int i = 0; i < 200; ++i) used.ids().Next();
    SM::Action action(c.value, fresh);
    action.Reset();
    action.Perform();
    EXPECT_EQ(WithoutIds(fresh), c.sent);
  }
}

TEST_F(RuntimeOnFakePort, ARandomColourIsDrawnAnewOnEveryEntry) {
  SM::Action led(act::Led{0, 0, 0, 0, true, 255, 1000, 0}, port);
  led.Perform();
  led.Perform();
  ASSERT_EQ(port.sent.size(), 2u);
  EXPECT_NE(port.sent[0], port.sent[1]);
}

TEST_F(RuntimeOnFakePort, ASensorTriggerArmsThroughThePortAndFiresOnItsAnswer) {
  auto one = State();
  one->AddAction(Act(act::Endless{}));
  one->AddTransition(Arrow(2, when::Sensor{when::Sensor::Kind::Button, 1, 2, 0}));
  machine.AddState(1, std::move(one));
  auto two = State();
  // Keeps the program in state 2. A finished state without arrows ends the program, and current()
  // would then be 0 instead of 2.
  two->AddAction(Act(act::Endless{}));
  machine.AddState(2, std::move(two));
  machine.Start(1);
  EXPECT_EQ(Sent(), "AnnounceState(1) | SetRunCommand(0) | SetButtonTrigger(#,1,2)");
  // The trigger's id is the only one sent, since the endless action sends nothing.
  const int trigger = port.sentIds.back();
  Step(3);
  EXPECT_EQ(machine.current(), 1);
  port.Answer(trigger + 1);  // another id changes nothing
  Step();
  EXPECT_EQ(machine.current(), 1);
  port.Answer(trigger);
  Step();
  EXPECT_EQ(machine.current(), 2);
}

TEST_F(RuntimeOnFakePort, AppSideTriggersSendNothing) {
  auto one = State();
  // The wait ends at 0.5 s, between the two checks at 0.45 s and 0.55 s. The timer's full second
  // is not up by then and the clock's hour 25 never comes, which leaves the limiter as the only
  // arrow that can fire.
  one->AddAction(Act(act::Wait{0.5, false}));
  one->AddTransition(Arrow(2, when::Timer{1, 1, false}));
  auto limited = Arrow(2, when::Limiter{1});
  // Must come before `one` is moved into the machine, which leaves it null. The pointer stays
  // valid afterwards, because moving a unique_ptr does not move the state itself.
  limited->triggers().front()->SetState(one.get());  // the compiler's part: the state it watches
  one->AddTransition(std::move(limited));
  one->AddTransition(Arrow(2, when::Clock{25, 0, true}));  // never the time of day
  machine.AddState(1, std::move(one));
  auto two = State();
  two->AddAction(Act(act::Endless{}));
  machine.AddState(2, std::move(two));
  machine.Start(1);
  EXPECT_EQ(port.Log(), "AnnounceState(1) | SetRunCommand(0)");
  Step(testsupport::FrameClock::FramesIn(0.45));
  EXPECT_EQ(machine.current(), 1);
  Step(testsupport::FrameClock::FramesIn(0.1));
  EXPECT_EQ(machine.current(), 2);  // the limiter fired once the wait was done
}

// Compiled programs compare by value: what loaders and tests check a program by.
TEST(RuntimeValues, CompareByWhatTheySendAndDescribeThemselves) {
  EXPECT_EQ(SM::ActionValue(act::Motor{1, 100, 200}), SM::ActionValue(act::Motor{1, 100, 200}));
  // One differing field is enough to make two values unequal, here a distance of 201 against 200.
  EXPECT_NE(SM::ActionValue(act::Motor{1, 100, 200}), SM::ActionValue(act::Motor{1, 100, 201}));
  // Values of different kinds are unequal whatever their fields hold.
  EXPECT_NE(SM::ActionValue(act::Wait{1, false}), SM::ActionValue(act::Endless{}));
  EXPECT_EQ(SM::Describe(SM::ActionValue(act::Motor{1, 100, 200})), "Motor(index 1, speed 100, distance 200)");
  EXPECT_EQ(SM::Describe(SM::ActionValue(act::Wait{1.5, false})), "Wait(seconds 1.5, endless no)");
  // Text bytes are described as two-digit hex separated by spaces, unlike the port's log, which
  // writes them in decimal with commas.
  EXPECT_EQ(SM::Describe(SM::ActionValue(act::MatrixText{0, 1, 2, 3, {0x41, 0xFF}})),
            "MatrixText(index 0, rotation 1, repeat 2, rate 3, text [41 FF])");
  EXPECT_EQ(SM::TriggerValue(when::Timer{1, 2, false}), SM::TriggerValue(when::Timer{1, 2, false}));
  // The two ends are equal here, so the flag alone has to make the difference.
  EXPECT_NE(SM::TriggerValue(when::Timer{1, 2, false}), SM::TriggerValue(when::Timer{1, 2, true}));
  EXPECT_EQ(SM::Describe(SM::TriggerValue(when::Sensor{when::Sensor::Kind::Light, 2, 1, 500})),
            "Sensor(Light, index 2, condition 1, value 500)");
}

}  // namespace
