// Golden bytes of every kind's command, sent by the holder with action id 5 through the real link.
#include <functional>

#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "link/MotorSetupWindow.h"

using namespace smtest;

namespace {

// Sends one command per case and compares the frames that went over the link with literal hex
// text. Action, Trigger and Reads build closures while the kCases table is set up; a tile is made
// only when the test body calls the closure on its own fixture. That body brings the robot into
// the case's configuration first, because the same holder can send different commands depending on
// it. The last test takes the motor masks from a motor setup window instead of the default wiring.
constexpr int kId = 5;

// The robot configurations the cases run on.
enum class Robot { Default, FirstGeneration, Motors01, Motors01Accelerometer1 };

// In wire the frames stand as hex, divided by " | "; the second byte of a frame counts the bytes
// after it, so "A4 02 05 03" has two: the id 5 and the element 3. A null wire sends the case to
// the long text check in the test body. The name becomes part of the test's name and must not
// occur twice.
struct CommandCase {
  const char* name;
  Robot robot;
  std::function<void(StateMachineTest&)> send;  // makes the tile and sends with id 5
  const char* wire;
};

// The using declarations make both holder makers callable from the closures, which are not members
// of the fixture.
class CommandBytes : public StateMachineTest, public ::testing::WithParamInterface<CommandCase> {
public:
  using StateMachineTest::ActionHolder;
  using StateMachineTest::TriggerHolder;
};

// The closure applies set before it sends, because the command is built from the holder's values
// at that moment. Everything is captured by value, since the closure lives on in the table. The
// cast down to CommandBytes holds only for a fixture of that class, so no other suite may run
// these closures.
template <class H>
std::function<void(StateMachineTest&)> Action(const char* key, int element, std::function<void(H&)> set) {
  return [=](StateMachineTest& t) {
    H* h = static_cast<CommandBytes&>(t).ActionHolder<H>(key, element);
    set(*h);
    // Decided at compile time for each H: a holder that has no Send taking an id is played with
    // PlayAnimation. The branch not taken is not instantiated, so H needs just one of the two.
    if constexpr (requires { h->Send(kId); })
      h->Send(kId);
    else
      h->PlayAnimation(kId);
  };
}

// The trigger counterpart of Action, under the same capture and cast rules; here H must have a
// Send that takes the id.
template <class H>
std::function<void(StateMachineTest&)> Trigger(const char* key, int element, std::function<void(H&)> set) {
  return [=](StateMachineTest& t) {
    H* h = static_cast<CommandBytes&>(t).TriggerHolder<H>(key, element);
    set(*h);
    h->Send(kId);
  };
}

// For a kind whose holder class its family's file keeps: the values come from a record.
std::function<void(DataHolder&)> Reads(std::string attributes) {
  // Copies the text into the closure, because the parameter is gone by the time the test runs it.
  return [attributes](DataHolder& h) { ReadRecord(h, attributes); };
}

// Gives a square grid with the listed cells set, each as row and column: Lit(16, {{15, 0}}) has
// one cell on, in the last row and first column.
BoolGridPtr Lit(int size, std::initializer_list<std::pair<int, int>> cells) {
  auto g = MakeGrid(size, size);
  for (auto [r, c] : cells) g->Set(r, c, true);
  return g;
}

// Worked values: a distance of 100 goes out in tenths as 1000, 03 E8, while 101 is endless and
// goes out as 65000, FD E8. Half brightness on full red is 127.5, cut to 7F. Three blinks a second
// give 1000 / 3 = 333 ms, 01 4D; a frequency of zero or below gives 00 00. Thirteen characters of
// matrix text go as 11 in the A7 frame and 2 in an A8 frame. Negative values are two's complement,
// so a servo angle of -30 is FF E2.
const CommandCase kCases[] = {
    // motor: distance in tenths, endless past ±100, the sign of the distance on the speed
    {"MotorHundred", Robot::Default, Action<MoveDataHolder>("motor", 1, [](auto& h) { h.SetDistance(100); }),
     "A0 08 05 01 00 64 00 59 03 E8"},
    {"MotorEndless", Robot::Default, Action<MoveDataHolder>("motor", 1, [](auto& h) { h.SetDistance(101); }),
     "A0 08 05 01 00 64 00 59 FD E8"},
    {"MotorEndlessBackwards", Robot::Default, Action<MoveDataHolder>("motor", 1, [](auto& h) { h.SetDistance(-101); }),
     "A0 08 05 01 FF 9C 00 59 FD E8"},
    {"MotorZeroKeepsSpeed", Robot::Default, Action<MoveDataHolder>("motor", 0, [](auto& h) { h.SetDistance(0); }),
     "A0 08 05 00 00 64 00 59 00 00"},
    {"MotorReverseBackwards", Robot::Default,
     Action<MoveDataHolder>("motor", 0, [](auto& h) { h.SetDistance(-20), h.reverse = true; }),
     "A0 08 05 00 00 64 00 59 00 C8"},
    {"MotorFirstGenerationEndless", Robot::FirstGeneration,
     Action<MoveDataHolder>("motor", 0, [](auto& h) { h.SetDistance(150); }), "A0 08 05 00 00 64 00 59 19 64"},
    {"MotorFirstGenerationTenths", Robot::FirstGeneration,
     Action<MoveDataHolder>("motor", 0, [](auto& h) { h.SetDistance(100); }), "A0 08 05 00 00 64 00 59 00 64"},
    // drive: masks from the default wiring over every module present, steering on Zuki_2 only
    {"DriveSteering", Robot::Default, Action<DriveDataHolder>("drive", 0, [](auto& h) { h.SetSteering(5); }),
     "AB 0A 05 3F 2A 00 64 00 59 00 C8 05"},
    {"DriveSteeringFirstGeneration", Robot::FirstGeneration,
     Action<DriveDataHolder>("drive", 0, [](auto& h) { h.SetSteering(5); }), "A6 09 05 3F 2A 00 64 00 59 00 14"},
    {"DriveTwoMotors", Robot::Motors01, Action<DriveDataHolder>("drive", 0, [](auto&) {}),
     "A6 09 05 03 02 00 64 00 59 00 C8"},
    {"DriveTwoMotorsReverse", Robot::Motors01, Action<DriveDataHolder>("drive", 0, [](auto& h) { h.reverse = true; }),
     "A6 09 05 03 FD 00 64 00 59 00 C8"},
    {"DriveBackwardsEndless", Robot::Motors01, Action<DriveDataHolder>("drive", 0, [](auto& h) { h.SetDistance(-150); }),
     "A6 09 05 03 02 FF 9C 00 59 FD E8"},
    {"LinetrackerGains", Robot::Default,
     Action<DataHolder>("linetracker", 2, Reads("speed=\"80\" reverse=\"false\" kp=\"3\" kd=\"7\"")),
     "A9 09 05 02 3F 2A 50 00 03 00 07"},
    // turn: gyro-assisted with an accelerometer, a plain turn without, a drive on the first generation
    {"TurnWithoutAccelerometer", Robot::Motors01, Action<TurnDataHolder>("turn", 0, [](auto&) {}),
     "AC 09 05 03 00 FF 9C 00 59 00 2D"},
    {"TurnWithAccelerometer", Robot::Motors01Accelerometer1, Action<TurnDataHolder>("turn", 0, [](auto&) {}),
     "AA 0A 05 01 03 00 FF 9C 00 59 00 2D"},
    {"TurnZeroKeepsSpeed", Robot::Motors01, Action<TurnDataHolder>("turn", 0, [](auto& h) { h.SetAngle(0), h.SetAngle2(0); }),
     "AC 09 05 03 00 00 64 00 59 00 00"},
    {"TurnFirstGeneration", Robot::FirstGeneration, Action<TurnDataHolder>("turn", 0, [](auto&) {}),
     "A6 09 05 3F 00 FF 9C 00 59 00 07"},
    {"MotorAngleBackwards", Robot::Default,
     Action<AngleDataHolder>("motor angle", 2, [](auto& h) { h.SetAngle(-90), h.SetAngle2(-90); }),
     "5B 05 02 05 00 5A 00"},
    {"MotorAngleForwards", Robot::Default,
     Action<AngleDataHolder>("motor angle", 2, [](auto& h) { h.SetAngle(90), h.SetAngle2(90); }),
     "5B 05 02 05 00 5A 01"},
    {"MotorAngleZero", Robot::Default, Action<AngleDataHolder>("motor angle", 2, [](auto&) {}), "5B 05 02 05 00 00 00"},
    {"Servo", Robot::Default, Action<AngleDataHolder>("servo", 3, [](auto& h) { h.SetAngle(-30), h.SetAngle2(-30); }),
     "A1 04 05 03 FF E2"},
    // light: brightness scales and truncates, endless past 10 s; blink: period from the frequency
    {"LightRed", Robot::Default, Action<LightDataHolder>("light", 1, [](auto& h) { h.SetColor({1, 0, 0, 1}); }),
     "A2 08 05 01 FF 00 00 03 E8 00"},
    {"LightHalfTruncates", Robot::Default,
     Action<LightDataHolder>("light", 1, [](auto& h) { h.SetColor({1, 0, 0, 1}), h.SetBrightness(50); }),
     "A2 08 05 01 7F 00 00 03 E8 00"},
    {"LightTenSeconds", Robot::Default, Action<LightDataHolder>("light", 0, [](auto& h) { h.SetTime(10); }),
     "A2 08 05 00 FF FF FF 27 10 00"},
    {"LightEndless", Robot::Default, Action<LightDataHolder>("light", 0, [](auto& h) { h.SetTime(11); }),
     "A2 08 05 00 FF FF FF FF FF 00"},
    {"LightDark", Robot::Default, Action<LightDataHolder>("light", 0, [](auto& h) { h.SetBrightness(0); }),
     "A2 08 05 00 00 00 00 03 E8 00"},
    {"BlinkThreePerSecond", Robot::Default,
     Action<BlinkDataHolder>("blink", 2, [](auto& h) { h.SetFrequency(3), h.SetTimes(10); }),
     "A2 08 05 02 FF FF FF 01 4D 0A"},
    {"BlinkEndlessFrequencyZero", Robot::Default,
     Action<BlinkDataHolder>("blink", 2, [](auto& h) { h.SetFrequency(0), h.SetTimes(11); }),
     "A2 08 05 02 FF FF FF 00 00 FF"},
    {"BlinkNegativeFrequencyFromAFile", Robot::Default,
     Action<BlinkDataHolder>("blink", 2, [](auto& h) { h.SetFrequency(-2), h.SetTimes(10); }),
     "A2 08 05 02 FF FF FF 00 00 0A"},
    {"Sound", Robot::Default, Action<SoundDataHolder>("sound", 3, [](auto&) {}), "A4 02 05 03"},
    {"UserSound", Robot::Default, Action<DataHolder>("usersound", 2, [](auto&) {}), "A5 02 05 02"},
    // matrix picture turned once, text pieces
    {"ScreenTurned", Robot::Default,
     Action<ScreenDataHolder>("screen", 1, [](auto& h) { h.SetMatrix(Lit(8, {{0, 0}})), h.rotation = 1, h.time = 10; }),
     "A3 0C 05 01 80 00 00 00 00 00 00 00 27 10"},
    {"ScreenEndless", Robot::Default, Action<ScreenDataHolder>("screen", 0, [](auto& h) { h.time = 11; }),
     "A3 0C 05 00 00 00 00 00 00 00 00 00 FD E8"},
    {"ScreenTextShort", Robot::Default,
     Action<DataHolder>("screentext", 1, [](auto& h) { ReadRecord(h, "repeat=\"11\" rate=\"2\" rotation=\"3\" text=\"Hi\xC3\xA9\""); }),
     "A7 09 05 01 03 0B 02 03 48 69 3F"},
    {"ScreenTextTwoPieces", Robot::Default,
     Action<DataHolder>("screentext", 0, [](auto& h) { ReadRecord(h, "repeat=\"1\" rate=\"1\" rotation=\"0\" text=\"ABCDEFGHIJKLM\""); }),
     "A7 11 05 00 00 01 01 0D 41 42 43 44 45 46 47 48 49 4A 4B | A8 02 4C 4D"},
    {"ScreenTextEmpty", Robot::Default, Action<DataHolder>("screentext", 0, [](auto&) {}), "A7 06 05 00 00 01 01 00"},
    // display picture in two halves, then shown; text pieces of 14; animations
    {"DisplayTopLeft", Robot::Default,
     Action<DisplayDataHolder>("display", 1, [](auto& h) { h.SetMatrix(Lit(16, {{15, 0}})), h.time = 10; }),
     "57 11 02 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | "
     "57 11 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 58 06 05 01 FF 00 27 10"},
    {"DisplayEndlessTurned", Robot::Default,
     Action<DisplayDataHolder>("display", 0, [](auto& h) { h.SetMatrix(Lit(16, {{0, 0}})), h.rotation = 1, h.time = 11; }),
     "57 11 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | "
     "57 11 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 | 58 06 05 00 FF 00 FF FF"},
    {"DisplayTextRateTen", Robot::Default,
     Action<DataHolder>("displaytext", 1, [](auto& h) { ReadRecord(h, "rate=\"10\" rotation=\"2\" text=\"Hello\""); }),
     "56 08 01 00 05 48 65 6C 6C 6F | 59 06 05 01 02 05 00 32"},
    {"DisplayTextCutToItsLengthByte", Robot::Default,
     Action<DataHolder>("displaytext", 0, [](auto& h) { ReadRecord(h, "rate=\"1\" rotation=\"0\" text=\"" + std::string(300, 'a') + "\""); }),
     nullptr},
    {"DisplayTextEmpty", Robot::Default, Action<DataHolder>("displaytext", 0, [](auto&) {}),
     "59 06 05 00 00 00 01 F4"},
    {"AnimationBuiltInTurned", Robot::Default,
     Action<DisplayAnimationDataHolder>("displayanimation", 1, [](auto& h) { h.index = 1, h.rotation = 1, h.fps = 4; }),
     "54 09 05 01 01 00 00 03 00 00 FA"},
    {"AnimationPaintedSkipsEmptyFrames", Robot::Default,
     Action<DisplayAnimationDataHolder>("displayanimation", 0,
                                        [](auto& h) {
                                          // Cell (15, 0) comes out as 80 in the first byte: row 15
                                          // is sent first, with column 0 in the top bit. Frame 0
                                          // takes the part numbers 00 and 01, one for each half of
                                          // the picture.
                                          h.animation->frames[0]->values->Set(15, 0, true);
                                          // Frame 1 stays empty and is not sent, so frame 2 moves
                                          // up to second place, with part numbers 08 and 09;
                                          // column 1 is 40.
                                          h.animation->frames[2]->values->Set(15, 1, true);
                                          // Frame 4 becomes the third, with part numbers 10 and
                                          // 11; column 2 is 20.
                                          h.animation->frames[4]->values->Set(15, 2, true);
                                          // These land in the closing 54 frame: repeats 02,
                                          // reverse 01 and, after the count 03 of frames sent,
                                          // 1000 / 3 = 333 ms as 01 4D.
                                          h.fps = 3, h.repeats = 2, h.reverse = true;
                                        }),
     "55 11 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 55 11 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | "
     "55 11 08 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 55 11 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | "
     "55 11 10 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 55 11 11 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | "
     "54 09 05 00 FF 02 01 00 03 01 4D"},
    {"AnimationEmpty", Robot::Default, Action<DisplayAnimationDataHolder>("displayanimation", 0, [](auto&) {}),
     "54 09 05 00 FF 00 00 00 00 00 00"},
    // triggers
    {"LightTriggerHalf", Robot::Default, Trigger<DataHolder>("light", 0, [](auto&) {}), "B2 05 05 00 00 11 03"},
    {"LightTriggerFull", Robot::Default,
     Trigger<DataHolder>("light", 1, Reads("value=\"100\" comparison=\"1\"")),
     "B2 05 05 01 01 FF FF"},
    {"ObstacleMore", Robot::Default,
     Trigger<DataHolder>("obstacle", 1, Reads("value=\"30\" comparison=\"1\"")),
     "B0 04 05 01 01 1E"},
    {"SoundTrigger", Robot::Default, Trigger<DataHolder>("sound", 0, [](auto&) {}), "B4 04 05 00 01 16"},
    {"MotionNone", Robot::Default, Trigger<DataHolder>("motion", 2, Reads("motion=\"false\"")),
     "B3 03 05 02 00"},
    {"AccelerometerMovement", Robot::Default,
     Trigger<AccelerometerTriggerDataHolder>(
         "accelerometer", 1, [](auto& h) { h.SetCondition(AccelerometerTriggerDataHolder::Condition::Movement); }),
     "B6 03 05 01 02"},
    {"PickUp", Robot::Default, Trigger<DataHolder>("pickup", 0, [](auto&) {}), "B6 03 05 00 01"},
    {"PutDown", Robot::Default, Trigger<DataHolder>("putdown", 0, [](auto&) {}), "B6 03 05 00 00"},
    {"Movement", Robot::Default, Trigger<DataHolder>("movement", 0, [](auto&) {}), "B6 03 05 00 02"},
    {"ButtonReleased", Robot::Default, Trigger<DataHolder>("clicked", 1, Reads("times=\"1\" eventType=\"-1\"")),
     "B1 03 05 01 FF"},
    {"ButtonTwoClicks", Robot::Default, Trigger<DataHolder>("clicked", 1, Reads("times=\"2\" eventType=\"1\"")),
     "B1 03 05 01 02"},
    {"ButtonPressed", Robot::Default, Trigger<DataHolder>("clicked", 1, Reads("times=\"1\" eventType=\"0\"")),
     "B1 03 05 01 00"},
    {"LinetrackerRising", Robot::Default,
     Trigger<LinetrackerTriggerDataHolder>("linetracker_trigger", 3, [](auto& h) { h.SetRising(true); }), "B5 03 05 03 01"},
};

TEST_P(CommandBytes, SendsTheKindsCommand) {
  const CommandCase& c = GetParam();
  switch (c.robot) {
    case Robot::Default:
      break;
    case Robot::FirstGeneration:
      FirstGeneration();
      break;
    case Robot::Motors01:
      // Bits 0 and 1 stand for motors 0 and 1, so the drive's motor mask shrinks from 3F to 03.
      Modules(0x3);
      break;
    case Robot::Motors01Accelerometer1:
      // Bit 53 adds the accelerometer; the shift needs a 64-bit one, as shifting a 32-bit value
      // that far is undefined. The turn now goes out as AA instead of AC, with one more byte, 01,
      // after the id.
      Modules(0x3 | (1ull << 53));
      break;
  }
  // Comes after the configuration and before the send, so that frames left from the set-up cannot
  // get into the comparison.
  ClearSent();
  c.send(*this);
  if (c.wire) {
    EXPECT_EQ(Sent(), c.wire);
    return;
  }
  // Long texts: 0x56 pieces of 14 up to the 255 bytes 0x59 can announce.
  ASSERT_EQ(backend_.frames.size(), 20u);
  // 300 characters are cut to 255 = 18 * 14 + 3, so 19 text pieces and one closing 59 frame make
  // 20. The last piece, at index 18, starts at 252, FC, and holds the remaining 3. The count above
  // is an ASSERT because these lines index into the frames.
  EXPECT_EQ(HexOf(Bytes(backend_.frames[18].begin(), backend_.frames[18].begin() + 5)), "56 06 00 FC 03");
  EXPECT_EQ(HexOf(backend_.frames[19]), "59 06 05 00 00 FF 01 F4");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CommandBytes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The screen's motor-setup window gives the wiring: bit i of the motor mask for every present
// motor wired Left or Right, of the right mask for those wired Right; the holder's reverse
// inverts the directions.
TEST_F(StateMachineTest, DriveMasksComeFromTheScreensMotorSetup) {
  using R = MotorController::Rotation;
  auto* window = engine::GameObject::Create("motor setup")->AddComponent<MotorSetupWindow>();
  // Motors 0 and 3 are Right, which is bits 0 and 3 or 09 in the right mask. Motor 2 is ignored
  // and drops out of the motor mask: 3F becomes 3B.
  const R wiring[] = {R::Right, R::Left, R::Ignore, R::Right, R::Left, R::Left};
  for (int i = 0; i < 6; ++i) window->MotorSetup().SetRotation(i, wiring[i]);
  window->gameObject()->SetActive(false);  // a closed window still holds the setup
  auto* drive = ActionHolder<DriveDataHolder>("drive");
  drive->Send(5);
  // Inverts all eight bits of the right mask, 09 to F6, so the bits of the ignored motor and of
  // the two places without a motor flip as well; the motor mask 3B does not change.
  drive->reverse = true;
  drive->Send(6);
  // Bit 18 is motor 4. Both masks shrink to the motors present: 11 for motors 0 and 4, and 01
  // because only motor 0 of these is wired Right.
  Modules(0x1 | (1ull << 18));  // motors 0 and 4 only
  auto* tracker = ActionHolder<DataHolder>("linetracker");
  tracker->Send(7);
  // The ids 5, 6 and 7 tell the three sends apart. The drives go as A6 and not as AB, since their
  // steering is still 0.
  EXPECT_EQ(Sent(), "A6 09 05 3B 09 00 64 00 59 00 C8 | A6 09 06 3B F6 00 64 00 59 00 C8 | A9 09 07 00 11 01 64 00 00 00 00");
}

}  // namespace
