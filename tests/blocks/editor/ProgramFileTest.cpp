// The block program file: a program of every kind survives writing and reading; crafted files
// (cycles, blocks attached twice, deep chains and nestings, bad values, a DTD) load what is sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/editor/ProgramFixture.h"

namespace blocks_test {
namespace {

using ProgramFile = ProgramFixture;

// Every fixed kind, variables of each type, a function with parameters, a reporter in a slot,
// nested stacks, changed parts, watches and motor setup.
TEST_F(ProgramFile, ProgramOfEveryKindRoundTrips) {
  variables.Set("speed", 0.5f);
  variables.Set("done", true);
  variables.Set("word", std::string("hi, there"));
  functions.push_back({"hop", {{"label", "jump"}, {"number", "height"}, {"label", "cm"}, {"boolean", "fast"}}});
  motors.SetRotation(2, MotorController::Rotation::Ignore);
  motors.reverse = true;

  ScratchElement* start = Make("start");
  ScratchElement* previous = start;
  for (const BlockKindEntry& kind : BlockKinds::All()) {
    ScratchElement* e = Make(std::string(kind.name));
    if (kind.shape == BlockShape::Single || kind.shape == BlockShape::Double || kind.shape == BlockShape::Triple) {
      Hang(previous, e);
      previous = e;
    }
  }
  ScratchElement* repeat = Make("repeat times");
  Hang(previous, repeat);
  ScratchElement* inner = Make("set led");
  Hang(repeat, inner, 1);
  inner->GetElement<ScratchPopdown>("index")->Select(5);
  inner->GetElement<ScratchNumpad>("red")->SetValue(-12.25f);
  ScratchElement* sum = Make("add");
  inner->GetElement<ScratchVariableConnector>("green")->Connect(static_cast<ScratchVariable*>(sum));
  ScratchElement* call = Make("function call hop");
  Hang(inner, call);
  Make("function definition hop");
  Make("local number height");
  ScratchElement* watch = Make("variable speed");
  ScratchElement* picture = Make("show image display");
  picture->GetElement<ScratchMatrix>("display")->icon.Set(15, 3, true);
  ScratchElement* animation = Make("play animation display");
  animation->GetElement<ScratchAnimation>("animation")->animation.frames[4]->values->Set(2, 9, true);
  animation->GetElement<ScratchAnimation>("animation")->SetAnimationIndex(2);
  Make("set string")->GetElement<ScratchStringVariable>("value")->SetText("a \"quoted\" <text>");

  const ScratchMachine::VariableMap savedVariables = variables;
  const std::string first = SaveAndForget({static_cast<ScratchVariable*>(watch)});
  ASSERT_GT(Load(first), 0);
  EXPECT_EQ(variables.Entries(), savedVariables.Entries());
  EXPECT_EQ(motors.GetRotation(2), MotorController::Rotation::Ignore);
  EXPECT_TRUE(motors.reverse);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0]->gameObject()->name(), "variable speed");
  EXPECT_EQ(Blocks(loaded), Blocks(content));
  EXPECT_EQ(SavedAgain(), first);
  EXPECT_NE(first.find("value=\"True\""), std::string::npos) << "booleans are written True and False";
  EXPECT_NE(first.find("value=\"0.5\""), std::string::npos) << "numbers in invariant form";
  EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:"));
}

std::string File(const std::string& body, const std::string& head = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + head +
         "<ScratchProjectXml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" name=\"P\">" + body +
         "</ScratchProjectXml>";
}
std::string Block(const std::string& kind, int id, const std::string& inner = "", const std::string& xy = "x=\"1\" y=\"2\"") {
  return "<block name=\"" + kind + "\" id=\"" + std::to_string(id) + "\" " + xy + ">" + inner + "</block>";
}
std::string Connector(int id) { return "<connector id=\"" + std::to_string(id) + "\"/>"; }

// Variables, functions and every block exist before the parts and connectors that name them.
TEST_F(ProgramFile, ReaderFollowsTheBindingOrder) {
  const std::string text = File(
      Block("if", 1, "<element xsi:type=\"ScratchBooleanVariable\" id=\"condition\" value=\"TRUE\" next=\"3\"/>" + Connector(0) + Connector(2)) +
      Block("function call hop", 2) + Block("variable flag", 3) + "<variable name=\"flag\" type=\"boolean\" value=\"false\"/>" +
      "<function name=\"hop\"><argument name=\"hop\" type=\"label\"/></function>");
  ASSERT_EQ(Load(text), 3);
  auto* ifBlock = loaded->GetComponentsInChildren<ScratchBlock>(true).front();
  EXPECT_EQ(ifBlock->connectors[1]->next()->gameObject()->name(), "function call hop");
  ScratchVariableConnector* slot = ifBlock->GetElement<ScratchVariableConnector>("condition");
  ASSERT_NE(slot->variable(), nullptr);
  EXPECT_EQ(slot->variable()->gameObject()->name(), "variable flag");
  EXPECT_TRUE(ifBlock->GetElement<ScratchBooleanLabel>("condition")->Value());
}

// A condition slot shows no word of its own: a file read back shows it as it was drawn, older
// files without the slot's hide flag included; a slot the child tapped, and a toggle, show theirs.
TEST_F(ProgramFile, ABooleanSlotShowsItsWordOnlyWhereItWasShown) {
  const auto condition = [](const std::string& attributes) {
    return "<element xsi:type=\"ScratchBooleanVariable\" id=\"condition\" " + attributes + "/>";
  };
  struct Case {
    const char* label;
    std::string block;  // the stored block, id 1; block 2 is a "not" reporter
    bool shown;
    bool plugged;
  };
  const std::vector<Case> cases{
      {"older file, reporter plugged", Block("if", 1, condition("value=\"false\" next=\"2\"")), false, true},
      {"older file, empty slot", Block("if", 1, condition("value=\"true\" next=\"0\"")), false, false},
      {"hidden slot", Block("if", 1, condition("value=\"false\" hide=\"true\" next=\"2\"")), false, true},
      {"slot the child tapped", Block("if", 1, condition("value=\"true\" hide=\"false\" next=\"0\"")), true, false},
      {"older file, toggle", Block("set boolean", 1, "<element xsi:type=\"ScratchBooleanVariable\" id=\"value\" value=\"true\" next=\"0\"/>"),
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(Load(File(c.block + Block("not", 2))), 2);
    ScratchBlock* block = loaded->GetComponentsInChildren<ScratchBlock>(true).front();
    ScratchBooleanVariable* slot = nullptr;
    for (const auto& [id, part] : block->Elements())
      if (auto* b = dynamic_cast<ScratchBooleanVariable*>(part.Get())) slot = b;
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->label(), nullptr);
    const std::string drawn = slot->label()->labelText.Get()->text();
    EXPECT_EQ(drawn.empty(), !c.shown) << "'" << drawn << "'";
    EXPECT_EQ(slot->connector() && slot->connector()->variable(), c.plugged);
    // Written again, the file keeps what the slot shows.
    const std::string again = SavedAgain();
    ASSERT_EQ(Load(again), 2);
    EXPECT_EQ(SavedAgain(), again);
    engine::StaticState::ResetAll();
    content = Rect("Content", nullptr);
    content->SetTag("Content");
  }
}

// A text slot holds a connector like every value slot: a text reporter in it loads plugged, the
// slot's own text hides while it is, and the next save writes it where it was.
TEST_F(ProgramFile, AReporterInATextSlotLoadsPlugged) {
  const std::string text = File(
      "<variable name=\"word\" type=\"string\" value=\"\"/>" +
      Block("start", 1, Connector(2)) +
      Block("append string", 2,
            "<element xsi:type=\"ScratchStringVariable\" id=\"value\" value=\"abc\" next=\"3\"/>" + Connector(0)) +
      Block("to string", 3, "<element xsi:type=\"ScratchNumberVariable\" id=\"value\" value=\"42\" hide=\"false\" next=\"0\"/>"));
  ASSERT_EQ(Load(text), 3);
  EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:"));
  ScratchBlock* append = nullptr;
  for (ScratchBlock* b : loaded->GetComponentsInChildren<ScratchBlock>(true))
    if (b->gameObject()->name() == "append string") append = b;
  ASSERT_NE(append, nullptr);
  auto* slot = append->GetElement<ScratchStringVariable>("value");
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->connector(), nullptr);
  ASSERT_NE(slot->connector()->variable(), nullptr);
  EXPECT_EQ(slot->connector()->variable()->gameObject()->name(), "to string");
  EXPECT_EQ(slot->text(), "abc");
  Frame(2);
  ASSERT_FALSE(slot->hide.empty());
  for (const auto& hidden : slot->hide) EXPECT_FALSE(hidden.Get()->activeSelf());

  const std::string once = ScratchProgramFile::Capture(Target(loaded)).Write();
  EXPECT_NE(once.find("id=\"value\" value=\"abc\" next=\""), std::string::npos) << once;
  ASSERT_EQ(Load(once), 3);
  EXPECT_EQ(ScratchProgramFile::Capture(Target(loaded)).Write(), once);

  // Taken out again, the slot shows its own text.
  slot->connector()->Disconnect();
  Frame(2);
  for (const auto& hidden : slot->hide) EXPECT_TRUE(hidden.Get()->activeSelf());
}

TEST_F(ProgramFile, CraftedFilesLoadWhatIsSound) {
  // The cap itself (10,000 blocks) is tested at a smaller one: the reader stops alike.
  constexpr int Cap = 300;
  std::string chain;
  for (int i = 1; i <= Cap + 10; ++i) chain += Block(i == 1 ? "start" : "wait", i, Connector(i < Cap + 10 ? i + 1 : 0));
  // A crafted nesting far deeper than a program built by hand: loaded whole, no stack overflows.
  constexpr int Deep = 600;
  std::string nest;
  for (int i = 1; i <= Deep; ++i) nest += Block("forever", i, Connector(0) + Connector(i < Deep ? i + 1 : 0));
  struct Case {
    const char* label;
    std::string text;
    int blocks;  // made; -1: the file is refused
    const char* logged;  // a log line's start, "" for none
  };
  const std::vector<Case> cases{
      {"cycle", File(Block("wait", 1, Connector(2)) + Block("wait", 2, Connector(1))), 2, "ScratchProgramFile: block 2: "},
      {"own connector", File(Block("wait", 1, Connector(1))), 1, "ScratchProgramFile: block 1: "},
      {"attached twice", File(Block("wait", 1, Connector(3)) + Block("wait", 2, Connector(3)) + Block("wait", 3)), 3,
       "ScratchProgramFile: block 2: "},
      {"start below a block", File(Block("wait", 1, Connector(2)) + Block("start", 2)), 2, "ScratchProgramFile: block 1 cannot hold"},
      {"reporter on a statement connector", File(Block("wait", 1, Connector(2)) + Block("add", 2)), 2, "ScratchProgramFile: block 1 cannot hold"},
      {"number into a boolean slot",
       File(Block("if", 1, "<element xsi:type=\"ScratchBooleanVariable\" id=\"condition\" value=\"x\" next=\"2\"/>") + Block("add", 2)), 2,
       "ScratchProjectXml: boolean \"x\" read as false"},
      {"missing reference", File(Block("wait", 1, Connector(7))), 1, "ScratchProgramFile: block 1 names no block"},
      {"unknown kind", File(Block("teleport", 1) + Block("wait", 2)), 1, "ScratchFactory: unknown block kind \"teleport\""},
      {"missing variable", File(Block("variable ghost", 1)), 0, "ScratchFactory: no variable \"ghost\""},
      {"duplicate id", File(Block("wait", 1) + Block("wait", 1)), 1, "ScratchProgramFile: block \"wait\" with id 1 skipped"},
      {"non-finite position", File(Block("wait", 1, "", "x=\"NaN\" y=\"1e39\"")), 1, "ScratchProjectXml: position \"NaN\" read as 0"},
      {"unknown part type", File(Block("wait", 1, "<element xsi:type=\"Evil\" id=\"time\"/>")), 1,
       "ScratchProjectXml: part \"time\" of unknown type \"Evil\" skipped"},
      {"choice outside the entries", File(Block("set motor", 1, "<element xsi:type=\"ScratchPopdownElement\" id=\"index\" value=\"99\"/>")), 1,
       "ScratchProgramFile: choice \"99\" of \"index\" read as the first"},
      {"decimal comma", File("<variable name=\"n\" type=\"number\" value=\"0,5\"/>"), 0, ""},
      {"bad number", File("<variable name=\"n\" type=\"number\" value=\"lots\"/>"), 0, "ScratchProjectXml: number \"lots\" read as 0"},
      {"more chained blocks than the cap", File(chain), Cap, "ScratchProgramFile: only the first 300 blocks were read"},
      {"nesting 600 deep", File(nest), Deep, ""},
      {"document type declaration", File("", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>"), -1,
       "ScratchProjectXml: a file with a document type declaration is refused"},
      {"not a program", "<project/>", -1, "ScratchProjectXml: no ScratchProjectXml element"},
      {"not XML", "\x01\x02<", -1, "ScratchProjectXml: not a program file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    variables.Clear();
    const bool capped = std::string(c.label) == "more chained blocks than the cap";
    EXPECT_EQ(Load(c.text, capped ? Cap : ScratchProgramFile::MaxBlocks), c.blocks);
    if (*c.logged) {
      EXPECT_TRUE(log.ContainsPrefix(c.logged)) << c.logged;
    }
    engine::StaticState::ResetAll();
    content = Rect("Content", nullptr);
    content->SetTag("Content");
  }
}

// A long stack and a deep nesting come back whole, with every arm sized to what it holds.
TEST_F(ProgramFile, LongAndDeepProgramsLoadWhole) {
  constexpr int Long = 600, Deep = 260;  // both beyond 500 blocks: well beyond a program built by hand
  std::string text;
  for (int i = 1; i <= Long; ++i) text += Block(i == 1 ? "start" : "wait", i, Connector(i < Long ? i + 1 : 0));
  // Loops inside loops, each holding one "wait" below which the next loop hangs.
  for (int i = 0; i < Deep; ++i) {
    const int loop = 10000 + 2 * i, wait = loop + 1;
    text += Block("forever", loop, Connector(0) + Connector(wait));
    text += Block("wait", wait, i + 1 < Deep ? Connector(loop + 2) : Connector(0));
  }
  ASSERT_EQ(Load(File(text)), Long + 2 * Deep);
  EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:"));
  std::vector<ScratchBlock*> tops;
  for (ScratchBlock* b : loaded->GetComponentsInChildren<ScratchBlock>(true))
    if (b->gameObject()->parent() == loaded) tops.push_back(b);
  ASSERT_EQ(tops.size(), 2u);
  int length = 0;
  for (const ScratchBlock* b = tops[0]; b; b = b->Next()) ++length;
  EXPECT_EQ(length, Long);

  // Measured from the inside out: each arm fits what it holds.
  std::vector<const ScratchLoop*> loops;
  for (const ScratchBlock* b = tops[1]; b;) {
    auto* loop = dynamic_cast<const ScratchLoop*>(b);
    ASSERT_NE(loop, nullptr);
    loops.push_back(loop);
    const ScratchBlock* wait = b->connectors[1]->next();
    b = wait ? wait->Next() : nullptr;
  }
  ASSERT_EQ(static_cast<int>(loops.size()), Deep);
  float below = 0;  // the height of the loop inside the current one's "wait"
  for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
    const ScratchLoop* loop = *it;
    const float body = loop->connectors[1]->next()->ElementHeight() + below;
    ASSERT_FLOAT_EQ(loop->tail->rect().height, body - 46 + 112);
    below = loop->ElementHeight();
  }
  EXPECT_FLOAT_EQ(tops[1]->Height(), below);
  const std::string once = ScratchProgramFile::Capture(Target(loaded)).Write();
  ASSERT_EQ(Load(once), Long + 2 * Deep);
  EXPECT_EQ(ScratchProgramFile::Capture(Target(loaded)).Write(), once);
}

// A long program in the order a save writes it: its stack blocks numbered down the stack, a
// loop's body after the rest of the stack the loop stands in; then its reporters, each stack's from
// its foot up (what hangs below a block comes before what is plugged into it, as the tree holds
// them). Every tenth block is a wait with an "add" in its time slot; a loop near the top holds
// `body` waits.
std::string LongProgram(int length, int body) {
  constexpr int Loop = 2;
  const auto plugged = [](int id) { return id % 10 == 3; };
  std::vector<int> holders;  // the blocks holding a reporter, in the order of the reporters' ids
  for (int id = length; id > Loop; --id)
    if (plugged(id)) holders.push_back(id);
  for (int id = length + body; id > length; --id)
    if (plugged(id)) holders.push_back(id);
  std::vector<int> reporterOf(static_cast<std::size_t>(length + body + 1), 0);
  std::string reporters;
  for (std::size_t i = 0; i < holders.size(); ++i) {
    const int id = length + body + 1 + static_cast<int>(i);
    reporterOf[static_cast<std::size_t>(holders[i])] = id;
    reporters += Block("add", id, "", "x=\"0\" y=\"0\"");
  }
  const auto wait = [&](int id, int next) {
    const std::string time = "<element xsi:type=\"ScratchNumberVariable\" id=\"time\" value=\"1\" hide=\"false\" next=\"" +
                             std::to_string(reporterOf[static_cast<std::size_t>(id)]) + "\"/>";
    return Block("wait", id, time + Connector(next), "x=\"0\" y=\"0\"");
  };
  std::string blocks;
  for (int id = 1; id <= length; ++id) {
    const int next = id < length ? id + 1 : 0;
    if (id == 1)
      blocks += Block("start", id, Connector(next), "x=\"12.5\" y=\"-40\"");
    else if (id == Loop)
      blocks += Block("forever", id, Connector(next) + Connector(body > 0 ? length + 1 : 0), "x=\"0\" y=\"0\"");
    else
      blocks += wait(id, next);
  }
  for (int id = length + 1; id <= length + body; ++id) blocks += wait(id, id < length + body ? id + 1 : 0);
  std::string motors;
  for (int i = 0; i < 6; ++i) motors += i % 2 ? "<rotation>Left</rotation>" : "<rotation>Right</rotation>";
  return "<?xml version=\"1.0\"?>\n<ScratchProjectXml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" name=\"\" version=\"\">"
         "<motorsetup reverse=\"true\">" +
         motors + "</motorsetup>" + blocks + reporters + "</ScratchProjectXml>";
}

// Each block record of a file: its kind, id, the ids its connectors and slots name.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> out;
  const std::optional<ScratchProjectXml> xml = ScratchProjectXml::Read(text);
  if (!xml) return out;
  for (const ScratchBlockXml& b : xml->blocks) {
    std::string line = b.name + " " + std::to_string(b.id) + " >";
    for (int c : b.connectors) line += " " + std::to_string(c);
    for (const ScratchPartXml& p : b.elements) line += " " + p.id + ":" + std::to_string(p.next);
    out.push_back(line);
  }
  return out;
}

// A long program read and saved keeps its ids in their order, and saved again after reading that
// is the same file, byte for byte (at a length that shows the order and stays quick under the
// sanitizers).
TEST_F(ProgramFile, ALongProgramSavesAsTheFileItWasReadFrom) {
  const std::string written = LongProgram(600, 30);
  const std::vector<std::string> records = Records(written);
  ASSERT_EQ(Load(written), static_cast<int>(records.size()));
  EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:"));
  const std::string once = SavedAgain();
  // The reporters' own slots are written too: only what the file named is compared.
  std::vector<std::string> saved = Records(once);
  for (std::string& line : saved)
    if (line.rfind("add ", 0) == 0) line.resize(line.find(" >") + 2);
  EXPECT_EQ(saved, records);
  ASSERT_EQ(Load(once), static_cast<int>(records.size()));
  EXPECT_EQ(SavedAgain(), once);
}

TEST_F(ProgramFile, ValuesReadTolerantly) {
  ASSERT_EQ(Load(File("<motorsetup reverse=\"TRUE\">" + std::string(8, ' ') +
                      "<rotation>Right</rotation><rotation>Up</rotation><rotation>Left</rotation><rotation>Left</rotation>"
                      "<rotation>Left</rotation><rotation>Left</rotation><rotation>Right</rotation></motorsetup>"
                      "<variable name=\"n\" type=\"number\" value=\"0,5\"/><variable name=\"b\" type=\"boolean\" value=\"tRUE\"/>"
                      "<variable name=\"v\" type=\"colour\" value=\"red\"/>" +
                      Block("play animation display", 1, "<element xsi:type=\"ScratchAnimationElement\" id=\"animation\" index=\"7\"/>"))),
            1);
  EXPECT_TRUE(motors.reverse);
  EXPECT_EQ(motors.GetRotation(0), MotorController::Rotation::Right);
  EXPECT_EQ(motors.GetRotation(1), MotorController::Rotation::Ignore);
  EXPECT_EQ(*variables.Find("n"), ScratchMachine::RuntimeValue(0.5f));
  EXPECT_EQ(*variables.Find("b"), ScratchMachine::RuntimeValue(true));
  EXPECT_TRUE(ScratchMachine::IsNothing(*variables.Find("v")));
  auto* a = loaded->GetComponentInChildren<ScratchAnimation>(true);
  EXPECT_EQ(a->animationIndex(), ScratchAnimation::OwnAnimation);
}

}  // namespace
}  // namespace blocks_test
