// Robot-command runtime blocks: what each sends for its inputs, and how it completes.
#include "blocks/MachineHelpers.h"

namespace blocks_test {
namespace {

// Runs command blocks on a Machine against a fake robot and compares the exact text of what they
// send. For a table row, the test applies the setup, builds the block, runs it, and then answers
// the command to see the block complete. The rows pin down how inputs become arguments: units,
// signs, rounding, limits and differences between robot generations. Two separate tests cover NaN
// inputs and a sensor value that arrives after the program was stopped.
struct CommandCase {
  // Becomes part of the gtest test name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  const char* name;
  // A builder and not a finished block, because the block has to be made in the machine that the
  // test creates later.
  std::function<Block*(Machine&)> build;
  std::string sent;  // "" when nothing is sent and the block completes at once
  // Changes the fake robot before the block is built; null keeps its defaults.
  std::function<void(FakeRobot&)> setup = nullptr;
};

// gtest finds this overload by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandBlocksTest : public MachineTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandBlocksTest, SendsOneCommandAndCompletesOnItsActionResponse) {
  const CommandCase& c = GetParam();
  if (c.setup) c.setup(robot);
  Machine m(interpreter);
  Block* block = c.build(m);
  m.Run(block);
  if (c.sent.empty()) {
    EXPECT_TRUE(robot.sent.empty());
    EXPECT_FALSE(m.Running());
    return;
  }
  // ASSERT, since the next lines index the first entry.
  ASSERT_EQ(robot.sent.size(), 1u);
  EXPECT_EQ(robot.sent[0], c.sent);
  // The command carries the id of its block, which ties the later action response to it.
  EXPECT_EQ(robot.sentIds[0], block->Id());
  EXPECT_TRUE(m.Running());
  robot.AnswerLast();
  EXPECT_FALSE(m.Running());
}

// Shorthand for slots with the default limits. Rows that need their own range call Number with a
// minimum and maximum.
Variable* N(Machine& m, float v) { return Number(m, v); }

INSTANTIATE_TEST_SUITE_P(
    Table, CommandBlocksTest,
    ::testing::Values(
        CommandCase{"DriveBackwards",
                    [](Machine& m) {
                      // The sign of the distance moves to the speed and centimetres become
                      // millimetres: -20 at 100 gives speed -100 and 200. The first argument in
                      // the text is the block's id, which is 0 here.
                      return Command(m, nullptr, "drive", {{"distance", N(m, -20)}, {"speed", N(m, 100)}},
                                     {{"index", EntryOf(1)}});
                    },
                    "SetMotor(0,1,-100,89,200)"},
        CommandCase{"DriveZeroDistanceGoesForward",
                    [](Machine& m) {
                      // Zero has no sign to move, so the speed stays at +100.
                      return Command(m, nullptr, "drive", {{"distance", N(m, 0)}, {"speed", N(m, 100)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetMotor(0,0,100,89,0)"},
        CommandCase{"DriveTooFarSaturatesBelowEndless",
                    [](Machine& m) {
                      // 7000 cm would be 70000 mm and is capped at 64999. The slot's maximum is
                      // raised to 99999 so that the cap of the command is tested and not that of
                      // the slot.
                      return Command(m, nullptr, "drive",
                                     {{"distance", Number(m, 7000, 0, 99999)}, {"speed", N(m, 50)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetMotor(0,0,50,89,64999)"},
        CommandCase{"DriveTooFarFirstGeneration",
                    [](Machine& m) {
                      // With zuki2 false the same 70000 mm stops at 64994, 5 lower than in the
                      // case before.
                      return Command(m, nullptr, "drive",
                                     {{"distance", Number(m, 7000, 0, 99999)}, {"speed", N(m, 50)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetMotor(0,0,50,89,64994)", [](FakeRobot& r) { r.zuki2 = false; }},
        CommandCase{"DriveWholeTruncates",
                    [](Machine& m) {
                      // Inputs are cut towards zero before the conversion: -2.9 becomes -2 and
                      // gives 20 mm, not 29, and 10.9 becomes 10.
                      return Command(m, nullptr, "drive", {{"distance", N(m, -2.9f)}, {"speed", N(m, 10.9f)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetMotor(0,0,-10,89,20)"},
        CommandCase{"DriveAllMasks",
                    [](Machine& m) {
                      // The first mask has one bit per motor that is present: motors 0 and 1 give
                      // 1 + 2 = 3. In the second mask just the bit of motor 1 is set.
                      return Command(m, nullptr, "drive all", {{"distance", N(m, 10)}, {"speed", N(m, 50)}});
                    },
                    "SetDrive(0,3,2,50,89,100)",
                    [](FakeRobot& r) {
                      for (int i = 2; i < 6; ++i) r.SetPresent(ModuleKind::Motor, i, false);
                    }},
        CommandCase{"DriveAllReversed",
                    [](Machine& m) {
                      // The mask 5 is 1 + 4, motors 0 and 2, as Ignore takes out motor 1. The
                      // negative distance still sends speed +50, because the reversed robot turns
                      // the direction round once more.
                      return Command(m, nullptr, "drive all", {{"distance", N(m, -10)}, {"speed", N(m, 50)}});
                    },
                    "SetDrive(0,5,0,50,89,100)",
                    [](FakeRobot& r) {
                      r.reversed = true;
                      r.rotation[1] = MotorRotation::Ignore;
                      r.rotation[2] = MotorRotation::Left;
                      for (int i = 3; i < 6; ++i) r.SetPresent(ModuleKind::Motor, i, false);
                    }},
        CommandCase{"TurnBodyWithoutAccelerometerThirdGeneration",
                    [](Machine& m) {
                      // 63 is the mask of six motors. The negative angle goes into the speed, and
                      // without an accelerometer the 90 degrees are sent as a driving distance,
                      // here 129.
                      return Command(m, nullptr, "turn body", {{"angle", N(m, -90)}, {"speed", N(m, 50)}},
                                     {{"accelerometer", -1}});
                    },
                    "SetDrive(0,63,0,-50,89,129)"},
        CommandCase{"TurnBodyWithoutAccelerometerOlder",
                    [](Machine& m) {
                      // With zuki3 false the same turn needs a distance of 141 instead of 129.
                      return Command(m, nullptr, "turn body", {{"angle", N(m, -90)}, {"speed", N(m, 50)}},
                                     {{"accelerometer", -1}});
                    },
                    "SetDrive(0,63,0,-50,89,141)", [](FakeRobot& r) { r.zuki3 = false; }},
        CommandCase{"TurnBodyGyroAssisted",
                    [](Machine& m) {
                      // With accelerometer 0 a different command is used, which carries the angle
                      // 90 itself instead of a distance worked out from it.
                      return Command(m, nullptr, "turn body", {{"angle", N(m, -90)}, {"speed", N(m, 50)}},
                                     {{"accelerometer", 0}});
                    },
                    "GyroAssistedTurn(0,0,63,0,-50,89,90)"},
        CommandCase{"Turn",
                    [](Machine& m) {
                      // Cut towards zero, so -45.7 gives -45; a servo angle keeps its sign.
                      return Command(m, nullptr, "turn", {{"angle", N(m, -45.7f)}}, {{"index", EntryOf(2)}});
                    },
                    "SetServo(0,2,-45)"},
        CommandCase{"PlaySound",
                    [](Machine& m) {
                      return Command(m, nullptr, "play sound", {}, {{"sound", EntryOf(4)}});
                    },
                    "PlaySound(0,4)"},
        CommandCase{"ShineRoundsHalfToEven",
                    [](Machine& m) {
                      // 10.5 goes to the even 10, and 0.0025 s is 2.5 ms and goes to 2. Rounding
                      // halves up would give 11 and 3.
                      return Command(
                          m, nullptr, "shine",
                          {{"red", N(m, 255)}, {"green", N(m, 10.5f)}, {"blue", N(m, 0)}, {"time", N(m, 0.0025f)}},
                          {{"index", EntryOf(1)}});
                    },
                    "SetLed(0,1,255,10,0,2,0)"},
        CommandCase{"ShineZeroSecondsSendsNothing",
                    [](Machine& m) {
                      // A shine of 0 s is skipped and the block completes without waiting for an
                      // answer, unlike the zero-hertz blink further down, which is sent.
                      return Command(m, nullptr, "shine",
                                     {{"red", N(m, 1)}, {"green", N(m, 2)}, {"blue", N(m, 3)}, {"time", N(m, 0)}},
                                     {{"index", EntryOf(1)}});
                    },
                    ""},
        CommandCase{"ShineLongSaturatesBelowForever",
                    [](Machine& m) {
                      // 100 s would be 100000 ms and is capped at 65534; the slot's maximum of
                      // 1000 lets the 100 through.
                      return Command(
                          m, nullptr, "shine",
                          {{"red", N(m, 1)}, {"green", N(m, 2)}, {"blue", N(m, 3)}, {"time", Number(m, 100, 0, 1000)}},
                          {{"index", EntryOf(0)}});
                    },
                    "SetLed(0,0,1,2,3,65534,0)"},
        CommandCase{"Blink",
                    [](Machine& m) {
                      // The frequency is sent as a period: 4 Hz gives 1000 / 4 = 250 ms, followed
                      // by the 3 blinks.
                      return Command(m, nullptr, "blink",
                                     {{"red", N(m, 0)},
                                      {"green", N(m, 0)},
                                      {"blue", N(m, 255)},
                                      {"frequency", N(m, 4)},
                                      {"times", N(m, 3)}},
                                     {{"index", EntryOf(2)}});
                    },
                    "SetLed(0,2,0,0,255,250,3)"},
        CommandCase{"BlinkCountSaturatesBelowEndless",
                    [](Machine& m) {
                      // 900 blinks are capped at 254, while 2 Hz gives the usual 500 ms.
                      return Command(m, nullptr, "blink",
                                     {{"red", N(m, 1)},
                                      {"green", N(m, 1)},
                                      {"blue", N(m, 1)},
                                      {"frequency", N(m, 2)},
                                      {"times", N(m, 900)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetLed(0,0,1,1,1,500,254)"},
        // As the state machine's blink: time 0, and the block waits for the answer like any blink.
        CommandCase{
            "BlinkZeroHertzSendsTimeZero",
            [](Machine& m) {
              // There is no period for 0 Hz, so 1000 / 0 must not reach the command.
              return Command(
                  m, nullptr, "blink",
                  {{"red", N(m, 9)}, {"green", N(m, 8)}, {"blue", N(m, 7)}, {"frequency", N(m, 0)}, {"times", N(m, 5)}},
                  {{"index", EntryOf(0)}});
            },
            "SetLed(0,0,9,8,7,0,5)"},
        CommandCase{"BlinkNanHertzSendsTimeZero",
                    [](Machine& m) {
                      // NaN reads as 0, so this must send the same text as the zero-hertz case.
                      return Command(m, nullptr, "blink",
                                     {{"red", N(m, 9)},
                                      {"green", N(m, 8)},
                                      {"blue", N(m, 7)},
                                      {"frequency", Number(m, std::numeric_limits<float>::quiet_NaN(), 0, 10)},
                                      {"times", N(m, 5)}},
                                     {{"index", EntryOf(0)}});
                    },
                    "SetLed(0,0,9,8,7,0,5)"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// NaN is turned into 0 first and then clamped to the slot's range. With -50 to 50 the result is 0;
// with 10 to 50 it is raised to 10.
TEST_F(MachineTest, NanInputReadsAsZeroWithinTheSlotsLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::function<Block*(Machine&)> build;
    // Kept apart so that the id of the block built in the loop can be put between them.
    std::string command, arguments;  // sent as command(id,arguments)
  };
  for (const Case& c : {
           Case{[&](Machine& m) {
                  return Command(m, nullptr, "turn", {{"angle", Number(m, nan, -50, 50)}}, {{"index", EntryOf(0)}});
                },
                "SetServo", "0,0"},
           Case{[&](Machine& m) {
                  return Command(m, nullptr, "turn", {{"angle", Number(m, nan, 10, 50)}}, {{"index", EntryOf(0)}});
                },
                "SetServo", "0,10"},
           // A drive whose distance is 0 / 0 stays put instead of driving 65 m backwards.
           Case{[&](Machine& m) {
                  // The zero distance leaves speed 100 unsigned and sends 0 mm.
                  return Command(m, nullptr, "drive", {{"distance", Number(m, nan, -9999, 9999)}, {"speed", N(m, 100)}},
                                 {{"index", EntryOf(0)}});
                },
                "SetMotor", "0,100,89,0"},
       }) {
    // Names the failing case, since the three share one check.
    SCOPED_TRACE(c.command + " " + c.arguments);
    Machine m(interpreter);
    Block* block = c.build(m);
    m.Run(block);
    EXPECT_EQ(robot.Last(), c.command + "(" + std::to_string(block->Id()) + "," + c.arguments + ")");
  }
}

// Covers a drive that is still waiting for its distance when the program stops: the late reading
// must neither send the command nor leave a subscription behind.
TEST_F(MachineTest, StoppedProgramDoesNotSendWhenItsInputArrivesLate) {
  Machine m(interpreter);
  auto* distance = Sensor(m, "distance", 0);
  // The slot takes its value from the sensor, so running the block sends a request first and
  // SetMotor has to wait for the reading.
  m.Run(Command(m, nullptr, "drive",
                {{"distance", m.Make<NumberSlotValue>(m, distance, 0, -9999, 9999)}, {"speed", Number(m, 50)}},
                {{"index", EntryOf(0)}}));
  EXPECT_EQ(robot.Last(), "RequestUltrasonic(0)");
  m.Stop();
  // The answer to the request, raised after Stop; the last command must still be the request.
  robot.proximity.Raise(30, 0);
  EXPECT_EQ(robot.Last(), "RequestUltrasonic(0)");
  EXPECT_FALSE(robot.proximity.HasSubscribers());
}

}  // namespace
}  // namespace blocks_test
