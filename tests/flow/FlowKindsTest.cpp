// The flow action and trigger kinds against the simulated robot over the real link: the bytes of
// every kind's command, expected durations, app-side waits and timers, and the robot's answers
// completing actions and firing triggers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "flow/FlowActionData.h"
#include "flow/FlowTriggerData.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "support/ConnectedRobot.h"

namespace {

using flow::ActionKind;
using flow::FlowActionData;
using flow::FlowTriggerData;
using flow::TriggerKind;
using Bytes = std::vector<std::uint8_t>;

// Checks flow kinds at three levels. Tests on this fixture perform an action or arm a trigger and
// compare the frames the robot recorded, byte for byte; one of them instead lets the robot's
// answer or a button press finish the runtime object. The plain tests further down need no robot:
// they read expected durations straight from the data, or drive runtime objects with a frame
// clock. Tests on the fixture call Connect first, since it sets the mark from which Sent counts,
// and each Sent moves that mark on.
class FlowKindsTest : public testsupport::WithConnectedRobot<testsupport::ScreenTest> {
protected:
  // The modules mask decides which hardware the robot reports, and with it which command some
  // kinds choose, as the two turn tests show.
  void Connect(std::uint64_t modules) {
    ConnectRobot(modules);
    // Lets the traffic of connecting arrive before the mark is taken; frames landing later would
    // be counted as the test's own.
    Frames(4);
    seen_ = robot()->Received().size();
  }
  // The frames the robot received since the last call.
  std::vector<sim::ReceivedFrame> Sent() {
    // Sending is not immediate: these frames give the link time to deliver what was just
    // performed, so an empty result means nothing was sent rather than nothing yet.
    Frames(2);
    auto all = robot()->Received();
    std::vector<sim::ReceivedFrame> out(all.begin() + static_cast<long>(seen_), all.end());
    seen_ = all.size();
    return out;
  }
  // Index into the robot's full record of the first frame not yet handed out. The record is never
  // cleared here, so this must not run past its size.
  std::size_t seen_ = 0;
};

// Every module bit set, for tests where no module may be missing.
constexpr std::uint64_t kAll = ~0ull;

// Builds a case in one expression: the kind's defaults, changed in place by the callback, which
// must therefore take its argument by reference.
FlowActionData A(ActionKind kind, int index, auto&& set) {
  FlowActionData d = FlowActionData::Make(kind, index);
  set(d);
  return d;
}

TEST_F(FlowKindsTest, EachActionSendsItsCommandBytes) {
  // No accelerometer is in the mask, so the turn case below takes the unassisted command. The
  // display is there, so the silence of Matrix and Text at the end is not for want of one.
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::Servo, 0) |
          Module::BitmaskForType(ModuleType::LedDisplay, 0));
  struct Case {
    const char* what;
    FlowActionData data;
    std::uint8_t command;
    Bytes body;  // after the id byte; 16-bit values high byte first
  };
  // Fractions are cut, not rounded: 2.7 s goes out as 2000 (0x07D0), half of 255 as 127, 45.9
  // degrees as 45. A blink sends its period, 1000 / 4 = 250. Direction travels in the sign of the
  // speed, -50 being 0xFFCE, while distance stays positive; reversing flips that sign. Endless has
  // its own values: 255 for blinks, 65000 (0xFDE8) for the motor.
  const Case cases[] = {
      {"sound 4", A(ActionKind::PlaySound, 4, [](auto&) {}), 0xA4, {4}},
      {"led white at half, 2.7 s", A(ActionKind::Led, 0, [](auto& d) { d.brightness = 50; d.time = 2.7f; }), 0xA2,
       {0, 127, 127, 127, 0x07, 0xD0, 0}},
      {"led over 100 % and NaN time clamp", A(ActionKind::Led, 0, [](auto& d) { d.brightness = 400; d.time = NAN; }), 0xA2,
       {0, 255, 255, 255, 0, 0, 0}},
      {"blink 11 times is endless", A(ActionKind::Blink, 0, [](auto& d) { d.times = 11; d.frequency = 4; d.color = {1, 0, 0, 1}; }),
       0xA2, {0, 255, 0, 0, 0, 250, 255}},
      {"blink at frequency 0", A(ActionKind::Blink, 0, [](auto& d) { d.times = 3; d.frequency = 0; }), 0xA2, {0, 255, 255, 255, 0, 0, 3}},
      {"motor -30 at 50", A(ActionKind::Motor, 1, [](auto& d) { d.distance = -30; d.speed = 50; }), 0xA0, {1, 0xFF, 0xCE, 0, 89, 0, 30}},
      {"motor -30 at 50 reversed", A(ActionKind::Motor, 1, [](auto& d) { d.distance = -30; d.speed = 50; d.reverse = true; }), 0xA0,
       {1, 0, 50, 0, 89, 0, 30}},
      {"motor 150 is endless", A(ActionKind::Motor, 0, [](auto& d) { d.distance = 150; d.speed = 20; }), 0xA0, {0, 0, 20, 0, 89, 0xFD, 0xE8}},
      {"turn -90 at 40 without accelerometer", A(ActionKind::Turn, 0, [](auto& d) { d.angle = -90; d.speed = 40; }), 0xA6,
       {3, 0, 0xFF, 0xD8, 0, 89, 0, 14}},
      {"servo 45", A(ActionKind::Servo, 0, [](auto& d) { d.angle = 45.9f; }), 0xA1, {0, 0, 45}},
  };
  for (const Case& c : cases) {
    c.data.Perform(17);
    const auto sent = Sent();
    // Asserted rather than expected, because the lines below index the first frame.
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].command, c.command) << c.what;
    // The id given to Perform leads the body, so the table leaves it out.
    Bytes expected{17};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(sent[0].body, expected) << c.what;
  }
  EXPECT_EQ(robot()->ErrorCount(), 0);
  // App-side and undefined kinds send nothing.
  for (ActionKind k : {ActionKind::Wait, ActionKind::Notification, ActionKind::Drive, ActionKind::Matrix, ActionKind::Text})
    FlowActionData::Make(k, 0).Perform(3);
  // One check covers the five kinds together, since the last Sent call was inside the loop above.
  EXPECT_TRUE(Sent().empty());
}

// The same turn as in the table above, now with an accelerometer on index 2: the command changes
// from 0xA6 to 0xAA, and the last byte carries the size of the angle without its sign.
TEST_F(FlowKindsTest, TurnWithAnAccelerometerIsGyroAssisted) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::Accelerometer, 2));
  A(ActionKind::Turn, 0, [](auto& d) { d.angle = -90; d.speed = 40; }).Perform(5);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 0xAA);
  EXPECT_EQ(sent[0].body[1], 2);     // the accelerometer
  EXPECT_EQ(sent[0].body[2], 3);     // motors 0 and 1
  EXPECT_EQ(sent[0].body.back(), 90);
}

TEST_F(FlowKindsTest, AnAnimationLoadsAllFiveFramesThenPlays) {
  Connect(Module::BitmaskForType(ModuleType::LedDisplay, 0));
  FlowActionData d = FlowActionData::Make(ActionKind::Matrix16Anim, 0);
  d.animation->frames[0]->values->Set(15, 0, true);  // line 0, bit 7 of byte 0
  d.Perform(9);
  const auto sent = Sent();
  // Five frames in two halves each make ten loads, and the play command is the eleventh.
  ASSERT_EQ(sent.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sent[i].command, 0x55) << i;
  // A load carries no action id: its first byte is the number of the half, so the 9 given to
  // Perform shows up in the play command alone.
  EXPECT_EQ(sent[0].body[0], 0);  // first half of frame 0
  EXPECT_EQ(sent[1].body[0], 1);
  EXPECT_EQ(sent[0].body[1], 0x80);
  EXPECT_EQ(sent[10].command, 0x54);
  EXPECT_EQ(sent[10].body, (Bytes{9, 0, 255, 5, 0, 0, 5, 0x03, 0xE8}));
}

TEST_F(FlowKindsTest, EachTriggerArmsWithItsCommandBytes) {
  Connect(kAll);
  // Makes triggers on module 1, which is why the bodies start with 1; the sound case sets its
  // index back to 0.
  auto T = [](TriggerKind k, auto&& set) {
    FlowTriggerData d = FlowTriggerData::Make(k, 1);
    set(d);
    return d;
  };
  struct Case {
    const char* what;
    FlowTriggerData data;
    std::uint8_t command;
    Bytes body;
  };
  // Where a threshold is sent, the byte after the index is 1 for above and 0 for below. Distance
  // and sound fit one byte, 20.7 being cut to 20, while light takes two, high byte first: 50
  // becomes 0x1103.
  const Case cases[] = {
      {"button clicked 3", T(TriggerKind::Button, [](auto& d) { d.type = FlowTriggerData::ButtonType::Clicked; d.times = 3; }), 0xB1, {1, 3}},
      {"button released", T(TriggerKind::Button, [](auto& d) { d.type = FlowTriggerData::ButtonType::Released; }), 0xB1, {1, 0xFF}},
      {"distance below 20", T(TriggerKind::Distance, [](auto& d) { d.above = false; d.value = 20.7f; }), 0xB0, {1, 0, 20}},
      {"light above 50", T(TriggerKind::Light, [](auto& d) { d.value = 50; }), 0xB2, {1, 1, 0x11, 0x03}},
      {"light 100", T(TriggerKind::Light, [](auto& d) { d.value = 100; }), 0xB2, {1, 1, 0xFF, 0xFF}},
      {"light -50", T(TriggerKind::Light, [](auto& d) { d.value = -50; }), 0xB2, {1, 1, 0xEF, 0xFC}},
      {"sound above 60", T(TriggerKind::Sound, [](auto& d) { d.value = 60; d.index = 0; }), 0xB4, {0, 1, 60}},
      {"no motion", T(TriggerKind::Motion, [](auto& d) { d.motion = false; }), 0xB3, {1, 0}},
      {"picked up", T(TriggerKind::Accelerometer, [](auto& d) { d.condition = FlowTriggerData::Tilt::Up; }), 0xB6, {1, 1}},
  };
  for (const Case& c : cases) {
    c.data.Arm(33);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].command, c.command) << c.what;
    Bytes expected{33};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(sent[0].body, expected) << c.what;
  }
  EXPECT_EQ(FlowTriggerData::LightCommandValue(0), 0);
  EXPECT_EQ(FlowTriggerData::LightCommandValue(NAN), 0);
  // The conversion has a pole at -100, so that input must give the same value as -99.
  EXPECT_EQ(FlowTriggerData::LightCommandValue(-100), FlowTriggerData::LightCommandValue(-99));  // finite at the pole
}

TEST_F(FlowKindsTest, ARobotActionCompletesOnItsAnswerAndATriggerFiresOnTheSensor) {
  Connect(kAll);
  auto sound = std::make_shared<FlowActionData>(FlowActionData::Make(ActionKind::PlaySound, 0));
  auto action = FlowActionData::MakeRuntimeAction(sound);
  // Reset comes before Perform, the order the wait test keeps too.
  action->Reset();
  action->Perform();
  EXPECT_TRUE(RunUntil([&] { return action->IsDone(); }, 3));

  auto button = std::make_shared<FlowTriggerData>(FlowTriggerData::Make(TriggerKind::Button, 0));
  auto trigger = FlowTriggerData::MakeRuntimeTrigger(button);
  trigger->Set(true);
  // Gives the arming command time to reach the robot before the press, and shows that arming alone
  // does not fire the trigger.
  Frames(4);
  EXPECT_FALSE(trigger->CheckCondition());
  robot()->PressButton(0);
  EXPECT_TRUE(RunUntil([&] { return trigger->CheckCondition(); }, 2));
}

TEST(FlowKinds, ExpectedDurations) {
  struct Case {
    const char* what;
    FlowActionData data;
    float seconds;
  };
  // A result of -1 means no duration can be told beforehand. Blink time is times / frequency, so
  // 11 at 2 gives 5.5 s even though 11 is sent as endless. The motor at 700 takes 910 / 182 = 5 s
  // plus the extra half second.
  const Case cases[] = {
      {"sound 1", A(ActionKind::PlaySound, 1, [](auto&) {}), 4},
      {"sound 12 unknown", A(ActionKind::PlaySound, 12, [](auto&) {}), -1},
      {"led", A(ActionKind::Led, 0, [](auto& d) { d.time = 2.5f; }), 2.5f},
      {"blink 11 at 2", A(ActionKind::Blink, 0, [](auto& d) { d.times = 11; d.frequency = 2; }), 5.5f},
      {"blink at 0", A(ActionKind::Blink, 0, [](auto& d) { d.frequency = 0; }), -1},
      {"motor 30 at 50", A(ActionKind::Motor, 0, [](auto& d) { d.distance = 30; d.speed = 50; }), 300 / 13.0f},
      {"motor at 700 adds half a second", A(ActionKind::Motor, 0, [](auto& d) { d.distance = 91; d.speed = 700; }), 910 / 182.0f + 0.5f},
      {"motor at speed 0: no drain", A(ActionKind::Motor, 0, [](auto& d) { d.speed = 0; }), -1},
      {"drive never completes", A(ActionKind::Drive, 0, [](auto&) {}), -1},
      {"turn", A(ActionKind::Turn, 0, [](auto&) {}), -1},
      {"servo", A(ActionKind::Servo, 0, [](auto&) {}), -1},
      {"wait", A(ActionKind::Wait, 0, [](auto& d) { d.time = 3; }), 3},
      {"notification", A(ActionKind::Notification, 0, [](auto&) {}), 0},
      {"animation", A(ActionKind::Matrix16Anim, 0, [](auto& d) { d.time = 4; }), 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.data.GetTime(), c.seconds, 1e-4) << c.what;
}

TEST(FlowKinds, WaitsAndTimersCountFrameTime) {
  testsupport::FrameClock clock;
  // 60 is the longest wait that ends; 61 stands for waiting for ever, which is why the second
  // action is still not done after some 160 s.
  auto wait = std::make_shared<FlowActionData>(A(ActionKind::Wait, 0, [](auto& d) { d.time = 60; }));
  auto forever = std::make_shared<FlowActionData>(A(ActionKind::Wait, 0, [](auto& d) { d.time = 61; }));
  auto a = FlowActionData::MakeRuntimeAction(wait);
  auto b = FlowActionData::MakeRuntimeAction(forever);
  auto drive = FlowActionData::MakeRuntimeAction(std::make_shared<FlowActionData>(FlowActionData::Make(ActionKind::Drive, 0)));
  for (auto* x : {a.get(), b.get(), drive.get()}) x->Reset(), x->Perform();
  // Stops just short of 60 s, and the next step goes just past it, so the check brackets the limit
  // without relying on an exact frame.
  clock.Seconds(59.9);
  EXPECT_FALSE(a->IsDone());
  clock.Seconds(0.2);
  EXPECT_TRUE(a->IsDone());
  clock.Seconds(100);
  EXPECT_FALSE(b->IsDone());
  EXPECT_FALSE(drive->IsDone());

  auto timerData = std::make_shared<FlowTriggerData>(FlowTriggerData::Make(TriggerKind::Timer, 0));
  // The timer's value is in milliseconds, unlike the wait's seconds: 1500 is still pending at 1.4
  // s and has fired by 1.55 s.
  timerData->value = 1500;
  auto timer = FlowTriggerData::MakeRuntimeTrigger(timerData);
  timer->Set(true);
  clock.Seconds(1.4);
  EXPECT_FALSE(timer->CheckCondition());
  clock.Seconds(0.15);
  EXPECT_TRUE(timer->CheckCondition());
  timer->Set(true);  // entering again restarts the wait
  EXPECT_FALSE(timer->CheckCondition());
}

}  // namespace
