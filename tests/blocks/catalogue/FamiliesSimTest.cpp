// The catalogue's blocks on the simulated robot over the real link: the frames each kind sends,
// how it completes, and where its numbers saturate, on robots of generations 1, 2 and 3.
#include <functional>
#include <string>
#include <vector>

#include "blocks/SimFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchScrollTextBlock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "link/MotorSetupWindow.h"
#include "support/FakeRobotPort.h"

namespace blocks_test {
namespace {

// The id the first block built after SetCounter(FirstId) takes: the last block of a chain.
constexpr int FirstId = 0x64;

// Writes the command byte and then each body byte as two upper-case digits with blanks between:
// command 0x50 with body {0x02, 0x32} gives "50 02 32", the form the expected frames are written
// in.
std::string Hex(std::uint8_t c, const ZukiInterface::Bytes& body) {
  static const char* digits = "0123456789ABCDEF";
  std::string out{digits[c >> 4], digits[c & 15]};
  // The blank is a std::string first, so that adding a digit appends it; a bare literal plus a
  // char would move a pointer instead.
  for (std::uint8_t b : body) out += std::string(" ") + digits[b >> 4] + digits[b & 15];
  return out;
}

// Shared steps for running one block on the simulated robot. A test connects with a Config first,
// then makes a block, sets its fields and calls Run, which leaves what was sent in `frames`.
class Families : public SimProgramTest {
protected:
  sim::SimConfig Config(int generation) {
    sim::SimConfig config;
    config.generation = generation;
    // Cleared because the loop below merely adds bits; the robot then has exactly the modules
    // listed. Three motors are needed for the rows that name motor index 2 and for the three
    // frames of "set all motors".
    config.modules = 0;
    for (auto [type, count] : {std::pair{ModuleType::Motor, 3}, {ModuleType::LedRgb, 1}, {ModuleType::LedMatrix, 1},
                               {ModuleType::Linetracker, 2}, {ModuleType::LedDisplay, 1}, {ModuleType::Ultrasonic, 1},
                               {ModuleType::Accelerometer, 2}})
      for (int i = 0; i < count; ++i) config.modules |= Module::BitmaskForType(type, i);
    return config;
  }
  // Points the content's factory at `content` before each creation. A missing kind is reported
  // with EXPECT, since ASSERT cannot be used in a function that returns a value.
  ScratchElement* Make(const std::string& kind) {
    ScratchFactory::Of(*content).parent = content;
    ScratchElement* block = ScratchFactory::Of(*content).Create(kind);
    EXPECT_NE(block, nullptr) << kind;
    return block;
  }
  // Runs "start" followed by `block`, recording every frame the app sends; returns the frames
  // it took to finish (-1 when it had not finished after `maxFrames`).
  int Run(ScratchElement* block, int maxFrames = 64 * 4) {
    // connectors[0] is where the next block of the stack hangs, so the program is "start" with
    // `block` below it.
    ScratchElement* start = Make("start");
    start->GetComponent<ScratchBlock>()->connectors[0]->Connect(block->GetComponent<ScratchBlock>());
    frames.clear();
    auto record = ZukiInterface::SendCommandEvent.Subscribe([this](std::uint8_t c, const ZukiInterface::Bytes& body) {
      // Command 0x05 is kept out of the record, so the expected lists need not allow for it.
      if (c != 0x05) frames.push_back(Hex(c, body));
    });
    // Has to come before Start, which builds the program and hands out the ids. The tested block,
    // last in the chain, then gets 0x64, the value the expected frames carry in place of "ID".
    interpreter().SetCounter(FirstId);
    Start(start);
    for (int i = 0; i < maxFrames; ++i) {
      // Asked before a frame is advanced, so a result of 0 means that the program had already
      // ended when Start returned.
      if (!machine_->Running()) return i;
      Frames(1);
    }
    // The loop does not look again after its last frame; a program that ended in that frame is
    // told apart here from one still running.
    return machine_->Running() ? -1 : maxFrames;
  }
  std::vector<std::string> frames;
};

// These setters use the part directly, so the id must name a part of that type on the block.
static void Number(ScratchElement* b, const char* id, float v) { b->GetElement<ScratchNumpad>(id)->SetValue(v); }
static void Select(ScratchElement* b, const char* id, int i) { b->GetElement<ScratchPopdown>(id)->Select(i); }
// Sets the text without the change event, so setup does not set off the preview that
// ScrollTextPreviewsWhileEditing provokes with SetText.
static void Type(ScratchElement* b, const char* id, const std::string& text) {
  b->GetElement<engine::InputField>(id)->SetTextWithoutNotify(text);
}
// An animation with nothing lit sends no frames and ends at once, so rows that test something else
// light a pixel first. It shows up as the 80 near the end of the "55 01" message.
static void LightFirstFrame(ScratchElement* b) {
  b->GetElement<ScratchAnimation>("animation")->animation.frames[1]->values->Set(0, 0, true);
}

enum class Ends {
  Echo,    // on the echo (generations 2 and 3), 0.3 s after sending (generation 1)
  Action,  // on the robot's action response
  AtOnce,  // at once, without waiting for the robot
  Later,   // after the test's frames (only the frames are checked)
};

// One row of the table: a kind, how its fields are set, and what must come of it. `setup` may be
// null, which leaves the fields as the factory made them, so it is tested before it is called.
struct FamilyCase {
  const char* label;
  const char* kind;
  std::function<void(ScratchElement*)> setup;
  std::vector<std::string> frames;  // "ID" stands for the block's id
  Ends ends;
  int minGeneration = 1;
};

// Each zero byte brings its own leading blank, so the result can be appended straight to a frame:
// "52 01" + Z(2) is "52 01 00 00".
std::string Z(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += " 00";
  return out;
}

// Speeds are signed bytes: 50 is 32, -50 is CE (256 - 50 = 206) and -100 is 9C. Fractions are cut,
// not rounded: red 255.9 is sent as FF. Times go out in milliseconds, high byte first: 0.25 s is
// 250, or 00 FA, while a million seconds stops at FD E7 (64999) for "show image" and FF FE (65534)
// for "show image display". A time of 0.0004 s is less than a millisecond, so nothing is sent.
const std::vector<FamilyCase>& Cases() {
  // Long text is split: 20 letters give the length 14, then 11 letters in the A7 message and 9 in
  // the A8 one. For "scroll text", 1000 times becomes 0A. The display's step is held to 25 through
  // 1000, so 10 is sent as 00 19 and 5000 as 03 E8. A letter outside ASCII, two bytes in UTF-8, is
  // sent as one 3F and counts once in the length. In "own animation", 4 fps ends the frame as 00
  // FA, 1000 / 4 = 250 ms.
  static const std::vector<FamilyCase> cases{
      {"set motor", "set motor", [](ScratchElement* b) { Select(b, "index", 2); Number(b, "speed", 50); }, {"50 02 32"}, Ends::Echo},
      {"set motor truncates", "set motor", [](ScratchElement* b) { Number(b, "speed", -100.7f); }, {"50 00 9C"}, Ends::Echo},
      // Default motor setup: Left, Right, Left.
      {"set all motors", "set all motors", [](ScratchElement* b) { Number(b, "speed", 50); }, {"50 00 CE", "50 01 32", "50 02 CE"}, Ends::Echo},
      {"follow line", "follow line", [](ScratchElement* b) { Select(b, "index", 1); Number(b, "speed", 40); },
       {"A9 ID 01 07 02 28 00 00 00 00"}, Ends::Later},
      {"angle backwards", "angle", [](ScratchElement* b) { Number(b, "angle", -90); }, {"5B 00 ID 00 5A 00"}, Ends::Action, 3},
      {"angle forwards", "angle", [](ScratchElement* b) { Number(b, "angle", 90.5f); }, {"5B 00 ID 00 5A 01"}, Ends::Action, 3},
      {"set led", "set led", [](ScratchElement* b) { Number(b, "red", 255.9f); Number(b, "blue", 7); }, {"53 00 01 FF 00 07"}, Ends::Echo},
      {"set image", "set image", [](ScratchElement* b) { b->GetElement<ScratchMatrix>("matrix")->icon.Set(0, 0, true); },
       {"52 01" + Z(7) + " 00"}, Ends::Echo},
      {"set image display", "set image display", nullptr,
       {"57 00" + Z(16), "57 01" + Z(16), "58 00 00 FF 00 FF FF"}, Ends::Echo},
      {"show image for 0 s", "show image", [](ScratchElement* b) { Number(b, "time", 0.0004f); }, {}, Ends::AtOnce},
      {"show image", "show image", [](ScratchElement* b) { Number(b, "time", 0.25f); }, {"A3 ID 00" + Z(8) + " 00 FA"}, Ends::Action},
      {"show image saturates", "show image", [](ScratchElement* b) { Number(b, "time", 1e6f); }, {"A3 ID 00" + Z(8) + " FD E7"}, Ends::Later},
      {"show image display for 0 s", "show image display", [](ScratchElement* b) { Number(b, "time", -1); }, {}, Ends::AtOnce},
      {"show image display saturates", "show image display", [](ScratchElement* b) { Number(b, "time", 1e6f); },
       {"57 00" + Z(16), "57 01" + Z(16), "58 ID 00 FF 00 FF FE"}, Ends::Later},
      {"empty own animation", "play animation display", nullptr, {}, Ends::AtOnce},
      {"animation 0 times", "play animation display", [](ScratchElement* b) { LightFirstFrame(b); Number(b, "times", 0.4f); }, {}, Ends::AtOnce},
      {"own animation", "play animation display", [](ScratchElement* b) { LightFirstFrame(b); Number(b, "times", 1000); Number(b, "fps", 4); },
       {"55 00" + Z(16), "55 01" + Z(14) + " 80 00", "54 ID 00 FF FE 00 00 01 00 FA"},
       Ends::Later},
      {"scroll text", "scroll text", [](ScratchElement* b) { Type(b, "text", "hello"); }, {"A7 ID 00 00 01 01 05 68 65 6C 6C 6F"}, Ends::Later},
      {"scroll text 0 times", "scroll text", [](ScratchElement* b) { Number(b, "times", 0); }, {}, Ends::AtOnce},
      {"scroll text long", "scroll text", [](ScratchElement* b) { Type(b, "text", "abcdefghijklmnopqrst"); Number(b, "times", 1000); },
       {"A7 ID 00 00 0A 01 14 61 62 63 64 65 66 67 68 69 6A 6B", "A8 6C 6D 6E 6F 70 71 72 73 74"}, Ends::Later},
      {"scroll text display", "scroll text display", [](ScratchElement* b) { Type(b, "text", "hi"); Number(b, "step", 10); },
       {"56 00 00 02 68 69", "59 ID 00 00 02 00 19"}, Ends::Later},
      {"scroll text display slow", "scroll text display", [](ScratchElement* b) { Type(b, "text", "h\xC3\xA9"); Number(b, "step", 5000); },
       {"56 00 00 02 68 3F", "59 ID 00 00 02 03 E8"}, Ends::Later},
      {"play tune", "play tune", [](ScratchElement* b) { Select(b, "tempo", 0); }, {"92 00 0B ID"}, Ends::Later},
      {"play tune uploaded", "play tune", [](ScratchElement* b) { Select(b, "tune", 4); },
       {"93 00 C0 2D 2D 2E 2D 30 6F 2D 2D 2E 2D 31 70 2D 2D 34", "93 10 32 30 2F AE 34 34 32 30 31 70 C0", "92 FF 0D ID"},
       Ends::Later},
      {"play note midpoint", "play note", [](ScratchElement* b) { Number(b, "frequency", 138); }, {"94 01"}, Ends::Echo},
      {"play note top", "play note", [](ScratchElement* b) { Number(b, "frequency", 1024); }, {"94 0F"}, Ends::Echo},
  };
  return cases;
}

// The parameter is the robot's generation, which decides both the rows that apply and how long an
// echo row may take.
class FamiliesByGeneration : public Families, public ::testing::WithParamInterface<int> {};

TEST_P(FamiliesByGeneration, KindsSendTheirFramesAndComplete) {
  const int generation = GetParam();
  // One connection serves the whole table, so each row must leave the robot quiet for the next.
  Connect(Config(generation));
  for (const FamilyCase& c : Cases()) {
    if (generation < c.minGeneration) continue;
    SCOPED_TRACE(c.label);
    ScratchElement* block = Make(c.kind);
    if (c.setup) c.setup(block);
    const int took = Run(block, 64 * 3);
    std::vector<std::string> expected;
    // Taken by copy, because the placeholder is replaced in it while the table itself is shared
    // between tests.
    for (std::string f : c.frames) {
      // "64" is FirstId in hexadecimal and must change with it. The replacement holds no "ID", so
      // the search comes to an end.
      for (auto at = f.find("ID"); at != std::string::npos; at = f.find("ID")) f.replace(at, 2, "64");
      expected.push_back(f);
    }
    EXPECT_EQ(frames, expected);
    switch (c.ends) {
      case Ends::AtOnce: EXPECT_EQ(took, 0); break;
      case Ends::Echo:
        // 0.3 s at 64 frames a second is 19.2 frames, so 18 to 21 are accepted.
        if (generation == 1)
          EXPECT_NEAR(took, 0.3 * 64, 2);
        else
          EXPECT_LT(took, 8);
        break;
      // Above 0 rules out both ending before the robot could answer and the -1 of a program that
      // never ended.
      case Ends::Action: EXPECT_GT(took, 0); break;
      case Ends::Later: break;
    }
    // Rows marked Later are still running here. The program is stopped first, and the four frames
    // pass before the next row starts recording.
    machine_->Stop();
    ZukiInterface::SetRunCommand(0);
    Frames(4);
  }
  EXPECT_EQ(Errors(), "");
  EXPECT_FALSE(log.ContainsPrefix("Echo time-out"));
}

INSTANTIATE_TEST_SUITE_P(Generations, FamiliesByGeneration, ::testing::Values(1, 2, 3));

// A running program reaches the robot only through its port: with a fake port installed, every
// kind's commands go to the fake and not one frame leaves through the link.
TEST_F(Families, EveryKindSendsThroughTheRobotPort) {
  // Generation 3, so that no row has to be skipped for its minGeneration.
  Connect(Config(3));
  testsupport::FakeRobotPort port;
  testsupport::InstalledPort installed(port);
  RunOnPort(port);
  for (const FamilyCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    ScratchElement* block = Make(c.kind);
    if (c.setup) c.setup(block);
    // Cleared after setup, so that what the port holds afterwards comes from the run alone.
    port.Clear();
    // Eight frames are enough, as this test asks where commands go and not when the block
    // completes.
    Run(block, 8);
    EXPECT_EQ(frames, std::vector<std::string>{}) << "sent past the port";
    // Rows that expect no frames have nothing to find at the port; for them just the silent link
    // is checked.
    if (!c.frames.empty()) {
      EXPECT_FALSE(port.sent.empty());
    }
    machine_->Stop();
  }
}

// Without any motor there is nothing to wait for: the program goes on at once.
TEST_P(FamiliesByGeneration, SetAllMotorsWithoutMotorsCompletesAtOnce) {
  sim::SimConfig config = Config(GetParam());
  // Replaces the whole module mask: the robot is connected and has an LED, but no motor.
  config.modules = Module::BitmaskForType(ModuleType::LedRgb, 0);
  Connect(config);
  ScratchElement* block = Make("set all motors");
  Number(block, "speed", 50);
  EXPECT_EQ(Run(block), 0);
  EXPECT_TRUE(frames.empty());
}

TEST_F(Families, MotorSetupShapesTheMotorKinds) {
  Connect(Config(3));
  auto* window = content->AddComponent<MotorSetupWindow>();
  // An ignored motor still gets its frame, with speed 00. The other two keep the CE of the default
  // setup, so `reverse` does not alter "set all motors".
  window->MotorSetup().SetRotation(1, MotorController::Rotation::Ignore);
  window->MotorSetup().reverse = true;
  ScratchElement* all = Make("set all motors");
  Number(all, "speed", 50);
  Run(all);
  EXPECT_EQ(frames, (std::vector<std::string>{"50 00 CE", "50 01 00", "50 02 CE"}));
  ScratchElement* line = Make("follow line");
  Number(line, "speed", 40);
  Run(line, 4);
  // Compared with the "follow line" row, 07 has become 05, bit 1 of the ignored motor being gone,
  // and 02 has become 00. `reverse` turns the speed 40 (28) into -40 (D8).
  EXPECT_EQ(frames, (std::vector<std::string>{"A9 64 00 05 00 D8 00 00 00 00"}));
}

}  // namespace
}  // namespace blocks_test

namespace blocks_test {
namespace {

// Editing the text previews its first character on the robot; every rotate press shows again,
// and emptying the field forgets the shown character.
TEST_F(Families, ScrollTextPreviewsWhileEditing) {
  Connect(Config(3));
  ScratchElement* block = Make("scroll text");
  auto* field = block->GetElement<engine::InputField>("text");
  auto* preview = block->GetComponent<ScratchScrollTextBlock>();
  frames.clear();
  // Records by itself instead of through Run, because the preview sends without a program running.
  auto record = ZukiInterface::SendCommandEvent.Subscribe([this](std::uint8_t c, const ZukiInterface::Bytes& body) {
    if (c != 0x05) frames.push_back(Hex(c, body));
  });
  // SetText raises the change event that the preview listens to, unlike the Type helper.
  field->SetText("A");
  field->SetText("Ab");  // the same first character: nothing new
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(preview->c, 'A');
  block->GetElement<engine::Button>("rotate")->Press();
  block->GetElement<engine::Button>("rotate")->Press();
  EXPECT_EQ(preview->orientation, 2);
  EXPECT_EQ(frames.size(), 3u) << "each press shows the character";
  // 80 frames are 1.25 s, just past the second for which the preview stays.
  Frames(80);
  EXPECT_EQ(frames.back(), "52" + Z(8) + " 00") << "the preview is hidden after a second";
  // Once the character is forgotten, typing the same "A" counts as a new first character.
  field->SetText("");
  EXPECT_EQ(preview->c, 0);
  field->SetText("A");
  EXPECT_EQ(preview->c, 'A');
  EXPECT_EQ(Errors(), "");
}

// The program is captured at Start: a drop-down, a number and a picture changed while it runs
// reach the robot at the next Start, not in this run.
TEST_F(Families, FieldsChangedDuringARunTakeEffectAtTheNextStart) {
  Connect(Config(2));
  ScratchElement* start = Make("start");
  ScratchElement* wait = Make("wait");
  ScratchElement* motor = Make("set motor");
  ScratchElement* image = Make("set image");
  // 0.25 s is 16 frames, which leaves time to edit the fields below before their blocks are
  // reached.
  Number(wait, "time", 0.25f);
  Select(motor, "index", 2);
  Number(motor, "speed", 50);
  image->GetElement<ScratchMatrix>("matrix")->icon.Set(0, 0, true);
  auto hang = [](ScratchElement* above, ScratchElement* below) {
    above->GetComponent<ScratchBlock>()->connectors[0]->Connect(below->GetComponent<ScratchBlock>());
  };
  hang(start, wait);
  hang(wait, motor);
  hang(motor, image);
  frames.clear();
  auto record = ZukiInterface::SendCommandEvent.Subscribe([this](std::uint8_t c, const ZukiInterface::Bytes& body) {
    if (c != 0x05) frames.push_back(Hex(c, body));
  });
  Start(start);
  // Two frames in, the program is still in "wait", so the edits come before the motor and image
  // commands are sent.
  Frames(2);
  Select(motor, "index", 0);
  Number(motor, "speed", 10);
  image->GetElement<ScratchMatrix>("matrix")->icon.Set(0, 0, false);
  for (int i = 0; i < 64 && machine_->Running(); ++i) Frames(1);
  // The values from before the edits: motor 2 at 50 (32) and the lit pixel as 01.
  EXPECT_EQ(frames, (std::vector<std::string>{"50 02 32", "52 01" + Z(7) + " 00"}));
  frames.clear();
  Start(start);
  for (int i = 0; i < 64 && machine_->Running(); ++i) Frames(1);
  // The second Start reads the fields anew: motor 0 at 10 (0A) and a blank picture.
  EXPECT_EQ(frames, (std::vector<std::string>{"50 00 0A", "52" + Z(8) + " 00"}));
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace blocks_test
