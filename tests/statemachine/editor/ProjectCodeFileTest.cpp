// The state program file: a golden file reads and writes back to the same bytes; crafted files
// keep what the editor can show and leave out the rest with one log line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"

namespace {

// A program with a plain state (a derived record with a hint, a picture with rows, a base record),
// a loop of two members with its count, the start marker on the loop's second member, an "and"
// arrow into the loop and an "or" arrow out of it, derived and base trigger records and a motor
// setup. Floats in their shortest forms.
const char* const kGolden = R"(<?xml version="1.0" encoding="utf-8"?>
<project name="Car &amp; &quot;Friends&quot;" start="3" id="0f8fad5b-d9cb-469f-a165-70867728950e" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <states>
    <state x="120.5" y="-40" loop="false" id="1">
      <actions>
        <action xsi:type="MoveActionXml" type="motor" index="2" distance="360" speed="-75" reverse="true">
          <hint text="Tap me" width="300" height="120.25" x="1" y="2" offsetx="-3.5" offsety="0.1" />
        </action>
        <action xsi:type="ScreenActionXml" type="screen" index="0" time="1500">
          <rows>
            <row>1</row>
            <row>2</row>
            <row>4</row>
            <row>8</row>
            <row>16</row>
            <row>32</row>
            <row>64</row>
            <row>128</row>
          </rows>
        </action>
        <action type="signal" index="1" />
      </actions>
      <states />
    </state>
    <state x="400" y="0.1" loop="true" id="2" count="3">
      <actions />
      <states>
        <state x="50" y="50" loop="false" id="2">
          <actions>
            <action xsi:type="LightActionXml" type="light" index="1" red="255" green="0" blue="10" brightness="100" time="2000" random="false" />
          </actions>
          <states />
        </state>
        <state x="250" y="50" loop="false" id="3">
          <actions />
          <states />
        </state>
      </states>
    </state>
  </states>
  <transitions>
    <transition from="1" to="2" operator="and">
      <triggers>
        <trigger xsi:type="TimerTriggerXml" type="timer" index="0" value="1500" value2="0" />
      </triggers>
    </transition>
    <transition from="3" to="1" operator="or">
      <triggers>
        <trigger type="hold" index="0" />
        <trigger xsi:type="ClickedTriggerXml" type="clicked" index="1" times="2" eventType="0" />
      </triggers>
    </transition>
  </transitions>
  <motorsetup reverse="true">
    <rotations>
      <rotation>Left</rotation>
      <rotation>Right</rotation>
      <rotation>Ignore</rotation>
      <rotation>Right</rotation>
      <rotation>Left</rotation>
      <rotation>Right</rotation>
    </rotations>
  </motorsetup>
</project>
)";

std::string Written(const ProjectCodeXml& record) { return Zukiworks::Orrery::ProjectFile::Write(record); }

// The program file with `states` and `transitions` as the inner text of their lists.
std::string File(const std::string& states, const std::string& transitions = "", const std::string& start = "0") {
  // There is no XML declaration and no motorsetup element; Read accepts a file without either. The
  // default start of "0" means that the program has no start.
  return R"(<project name="P" start=")" + start +
         R"(" id="0f8fad5b-d9cb-469f-a165-70867728950e" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><states>)" +
         states + "</states><transitions>" + transitions + "</transitions></project>";
}
// The id goes in unchecked, so a case can ask for 0, 256 or an id that is already in use. Position
// and loop flag are fixed, which leaves the id and the actions as the parts that can be wrong.
std::string PlainState(int id, const std::string& actions = "") {
  return R"(<state x="0" y="0" loop="false" id=")" + std::to_string(id) + R"("><actions>)" + actions +
         "</actions><states /></state>";
}
// Nothing checks that the two ids exist; that is how the cases build arrows to missing states.
std::string Arrow(int from, int to, const std::string& triggers = "") {
  return R"(<transition from=")" + std::to_string(from) + R"(" to=")" + std::to_string(to) +
         R"(" operator="and"><triggers>)" + triggers + "</triggers></transition>";
}

// Counts the actions of top-level states and does not go into loops. A crafted case that puts
// actions on a loop's members would need this to descend.
int ActionCount(const ProjectCodeXml& p) {
  int n = 0;
  for (const StateXml& s : p.states) n += static_cast<int>(s.actions.size());
  return n;
}

}  // namespace

// Comparing bytes also pins what a comparison of values would miss: attribute order, indentation,
// line ends, escapes and the self-closing form of empty lists. A change to the writer that alters
// any of these fails here.
TEST(ProjectCodeFile, GoldenFileWritesBackToTheSameBytes) {
  auto record = ProjectCode::Read(kGolden);
  ASSERT_TRUE(record);
  EXPECT_EQ(Written(*record), kGolden);

  // What the editor needs reads as it should, classes included.
  EXPECT_EQ(record->name, "Car & \"Friends\"");
  // Id 3 is the second member of the loop, so a start may name a state inside a loop.
  EXPECT_EQ(record->startId, 3);
  ASSERT_EQ(record->states.size(), 2u);
  const StateXml& loop = record->states[1];
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(loop.count, 3);
  EXPECT_EQ(loop.states.size(), 2u);
  // The loop element and its first member both carry id 2 in the file. StateIds lists the members
  // and not the loop itself, which gives three ids and no duplicate.
  EXPECT_EQ(record->StateIds(), (std::vector<int>{1, 2, 3}));
  // The cast succeeds only if Read built the derived record that xsi:type names; a base record
  // would have lost speed and the hint.
  auto* move = dynamic_cast<MoveActionXml*>(record->states[0].actions[0].get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->speed, -75);
  ASSERT_TRUE(move->hint);
  EXPECT_FLOAT_EQ(move->hint->offsety, 0.1f);
  // An action without xsi:type is a base record, and its empty record type is what makes the
  // writer's output match the golden file again.
  EXPECT_EQ(record->states[0].actions[2]->RecordType(), "");
  EXPECT_TRUE(record->transitions[1].orOperator());
  EXPECT_EQ(record->motorSetup.rotations.size(), 6u);
}

// Actions and triggers are held through their base class, so a copy must duplicate the derived
// record. A copy cut down to the base would lose fields such as speed or red and no longer match
// the golden text.
TEST(ProjectCodeFile, CopiesKeepEveryRecordClassAndValue) {
  auto record = ProjectCode::Read(kGolden);
  ASSERT_TRUE(record);
  handover::ProjectSlot slot;  // the hand-over to the editor keeps a copy
  slot.Set(*record);
  const ProjectCodeXml copy = *slot.Get<ProjectCodeXml>();
  // The original is destroyed before the copy is written, so the result cannot lean on storage
  // that the original alone owned.
  record.reset();
  EXPECT_EQ(Written(copy), kGolden);
}

TEST(ProjectCodeFile, FloatsAreWrittenInTheirShortestFormThatReadsBack) {
  ProjectCodeXml record;
  // Each value strains the format differently: 0.1 has no exact binary form, -0 must keep its
  // sign, 1e-7 and the largest float need an exponent, and 123456792 is a whole number that must
  // not be rounded to fewer digits.
  for (float v : {0.1f, -0.0f, 1e-7f, 123456792.0f, 3.4028235e38f}) {
    StateXml s;
    // Ids run from 1 to 5. Zero or a repeated id would make Read leave the state out, and the
    // comparison by index at the end would then look at the wrong states.
    s.id = static_cast<int>(record.states.size()) + 1;
    s.x = v;
    record.states.push_back(s);
  }
  const std::string text = Written(record);
  for (const char* form : {R"(x="0.1")", R"(x="-0")", R"(x="1e-07")", R"(x="123456792")", R"(x="3.4028235e+38")"})
    EXPECT_NE(text.find(form), std::string::npos) << form << "\n" << text;
  auto back = ProjectCode::Read(text);
  ASSERT_TRUE(back);
  // The comparison is exact, without tolerance. Since -0 equals 0 here, the sign is covered by the
  // text check above.
  for (std::size_t i = 0; i < record.states.size(); ++i) EXPECT_EQ(back->states[i].x, record.states[i].x);
}

TEST(ProjectCodeFile, AnEmptyProgramHasEmptyListsAndNoStart) {
  ProjectCodeXml record;
  // A default MotorSetup turns into six rotations. A record that is given no setup need not have
  // them, as the test of a missing motor setup shows.
  record.motorSetup = MotorSetupXml::FromSetup(MotorSetup{});
  const std::string text = Written(record);
  EXPECT_NE(text.find(R"(start="0")"), std::string::npos);
  // Empty lists are still written as elements and not dropped.
  EXPECT_NE(text.find("<states />"), std::string::npos);
  EXPECT_NE(text.find("<transitions />"), std::string::npos);
  auto back = ProjectCode::Read(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->motorSetup.rotations.size(), 6u);
}

// One broken file and what must survive of it. The counts are given by position in the table: a
// row ending in 1, 0, 1, 1, 0 expects one state, no action, one arrow with one trigger, and no
// start. States are counted by StateIds, so a loop adds its members and not itself.
struct CraftedCase {
  const char* name;
  std::string file;
  std::string logPrefix;  // the one line that says what was left out
  int states, actions, transitions, triggers, start;
};

class ProjectCodeCrafted : public ::testing::TestWithParam<CraftedCase> {};

// Reading must succeed in spite of the bad entry and log it exactly once; a second line would mean
// that the damage spread to a neighbour or was reported twice.
TEST_P(ProjectCodeCrafted, LeavesOutTheBadEntryAndKeepsTheRest) {
  const CraftedCase& c = GetParam();
  engine::LogCapture log;
  auto record = ProjectCode::Read(c.file);
  ASSERT_TRUE(record);
  EXPECT_EQ(log.Count(c.logPrefix), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(static_cast<int>(record->StateIds().size()), c.states);
  EXPECT_EQ(ActionCount(*record), c.actions);
  EXPECT_EQ(static_cast<int>(record->transitions.size()), c.transitions);
  int triggers = 0;
  for (const auto& t : record->transitions) triggers += static_cast<int>(t.triggers.size());
  EXPECT_EQ(triggers, c.triggers);
  EXPECT_EQ(record->startId, c.start);
  // What was kept writes out and reads back without a further complaint.
  log.Clear();
  // The log was cleared first, so only this second read can add lines. The record must no longer
  // hold the bad entry: a start of 9 that names no state, for example, has become 0 and is written
  // that way.
  ASSERT_TRUE(ProjectCode::Read(Written(*record)));
  EXPECT_FALSE(log.ContainsPrefix("Project file:")) << ::testing::PrintToString(log.Lines());
}

// A valid action placed beside the bad one. An action count of 1 then shows that the good entry
// stayed and the bad one went.
const std::string kSignal = R"(<action type="signal" index="0" />)";
// The same for triggers: a valid one ahead of the bad one, so the arrow must survive with a single
// trigger.
const std::string kHold = R"(<trigger type="hold" index="0" />)";

// Valid state ids run from 1 to 255. With a duplicate id the second state goes along with its
// action, while the arrow from 4 to 4 still finds the first. A loop inside a loop takes its own
// members with it: state 2 disappears and state 1 remains. In the last case the loop's own id 99
// is no target for an arrow, but its members are: 1 to 2 and 3 to 1 stay, 1 to 99 goes, and the
// start may be member 2. Invalid records cost one action or trigger, not the state or arrow around
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectCodeCrafted,
    ::testing::Values(
        CraftedCase{"UnknownActionKind", File(PlainState(1, kSignal + R"(<action type="rocket" index="0" />)")),
                    "Project file: action left out: unknown kind \"rocket\"", 1, 1, 0, 0, 0},
        CraftedCase{"UnknownRecordClass",
                    File(PlainState(1, kSignal + R"(<action xsi:type="RocketXml" type="motor" index="0" />)")),
                    "Project file: action left out: Unknown action record \"RocketXml\"", 1, 1, 0, 0, 0},
        CraftedCase{"RecordOfAnotherKind",
                    File(PlainState(1, kSignal + R"(<action xsi:type="LightActionXml" type="motor" index="0" />)")),
                    "Project file: action \"motor\" left out: its record is LightActionXml, not MoveActionXml", 1, 1,
                    0, 0, 0},
        CraftedCase{"BaseRecordForADerivedKind", File(PlainState(1, kSignal + R"(<action type="motor" index="0" />)")),
                    "Project file: action \"motor\" left out: its record is ActionXml", 1, 1, 0, 0, 0},
        CraftedCase{"MalformedValue",
                    File(PlainState(1, kSignal + R"(<action xsi:type="MoveActionXml" type="motor" index="0" speed="fast" />)")),
                    "Project file: action left out: Bad value \"fast\" for \"speed\"", 1, 1, 0, 0, 0},
        CraftedCase{"NegativeIndex", File(PlainState(1, kSignal + R"(<action type="signal" index="-1" />)")),
                    "Project file: action \"signal\" left out: bad index -1", 1, 1, 0, 0, 0},
        CraftedCase{"HugeIndex", File(PlainState(1), Arrow(1, 1, kHold + R"(<trigger type="hold" index="9999" />)")),
                    "Project file: trigger \"hold\" left out: bad index 9999", 1, 0, 1, 1, 0},
        CraftedCase{"UnknownTriggerKind", File(PlainState(1), Arrow(1, 1, kHold + R"(<trigger type="rocket" index="0" />)")),
                    "Project file: trigger left out: unknown kind \"rocket\"", 1, 0, 1, 1, 0},
        CraftedCase{"ArrowToAMissingState", File(PlainState(1) + PlainState(2), Arrow(1, 2) + Arrow(2, 7)),
                    "Project file: transition from 2 to 7 left out", 2, 0, 1, 0, 0},
        CraftedCase{"ArrowWithABadOperator",
                    File(PlainState(1), Arrow(1, 1) + R"(<transition from="1" to="1" operator="xor" />)"),
                    "Project file: transition left out: Bad value \"xor\" for \"operator\"", 1, 0, 1, 0, 0},
        CraftedCase{"DuplicateStateId", File(PlainState(4, kSignal) + PlainState(4, kSignal), Arrow(4, 4)),
                    "Project file: state left out: id 4 is taken", 1, 1, 1, 0, 0},
        CraftedCase{"StateIdZero", File(PlainState(1) + PlainState(0)), "Project file: state left out: bad id 0", 1, 0, 0, 0, 0},
        CraftedCase{"StateIdPastAByte", File(PlainState(1) + PlainState(256)), "Project file: state left out: bad id 256", 1, 0,
                    0, 0, 0},
        CraftedCase{"MalformedPosition", File(PlainState(1) + R"(<state x="left" y="0" loop="false" id="2" />)"),
                    "Project file: state left out: Bad value \"left\" for \"x\"", 1, 0, 0, 0, 0},
        CraftedCase{"PositionNotANumber", File(PlainState(1) + R"(<state x="NaN" y="0" loop="false" id="2" />)"),
                    "Project file: state left out: bad position", 1, 0, 0, 0, 0},
        CraftedCase{"LoopInsideALoop",
                    File(R"(<state loop="true" id="1"><states>)" + PlainState(1) +
                         R"(<state loop="true" id="2"><states>)" + PlainState(2) + "</states></state></states></state>"),
                    "Project file: loop inside a loop left out", 1, 0, 0, 0, 0},
        CraftedCase{"EmptyLoop", File(PlainState(1) + R"(<state loop="true" id="2"><states /></state>)"),
                    "Project file: loop without states left out", 1, 0, 0, 0, 0},
        CraftedCase{"StartOnAMissingState", File(PlainState(1), "", "9"),
                    "Project file: start 9 names no state: the program has no start", 1, 0, 0, 0, 0},
        CraftedCase{"ArrowByALoopsMemberIds",
                    File(PlainState(1) + R"(<state loop="true" id="99" count="2"><states>)" + PlainState(2) + PlainState(3) +
                             "</states></state>",
                         Arrow(1, 2) + Arrow(3, 1) + Arrow(1, 99), "2"),
                    "Project file: transition from 1 to 99 left out", 3, 0, 2, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectCodeFile, StopsAddingStatesAfterThe255th) {
  std::string states;
  // State 256 gets id 1 and state 300 gets id 45. These ids are in range but taken, so a reader
  // that went on would log 45 more lines, and the total count below would show it.
  for (int i = 1; i <= 300; ++i) states += PlainState(i > 255 ? i - 255 : i);  // past 255 the ids repeat
  engine::LogCapture log;
  // Arrow and start both use state 255, the last one accepted: the limit includes it, and the
  // transitions are still read after the list of states was cut short.
  auto record = ProjectCode::Read(File(states, Arrow(255, 1), "255"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->StateIds().size(), 255u);
  EXPECT_EQ(log.Count("Project file: no more than 255 states are read"), 1);
  EXPECT_EQ(log.Count("Project file:"), 1);  // reading stops: no line per further state
  EXPECT_EQ(record->transitions.size(), 1u);
  EXPECT_EQ(record->startId, 255);
}

// These files give no record at all, in contrast to the crafted ones, where a single entry is
// dropped. The caller has to check the result before using it.
TEST(ProjectCodeFile, RefusesFilesThatAreNotPrograms) {
  // The entities in the first file would expand "&b;" to forty letters. A document type is refused
  // whatever it declares, and also in lower case, where XML itself does not know it.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"document type",
       R"(<?xml version="1.0"?><!DOCTYPE project [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
       R"(<project name="&b;" start="0" id=""><states /></project>)"},
      {"document type in lower case", R"(<!doctype project><project name="x" />)"},
      {"not XML", "<project name=\"x\""},
      {"another root", R"(<ScratchProjectXml name="x" />)"},
      {"empty", ""},
  };
  for (const auto& [what, text] : files) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(ProjectCode::Read(text));
  }
}

// Neither the missing start nor an id that is no GUID makes Read refuse the file or log a line.
// The rotations come back empty and not as the default six, so code that takes them from a record
// must allow for an empty list.
TEST(ProjectCodeFile, AMissingListOrMotorSetupReadsAsEmpty) {
  engine::LogCapture log;
  auto record = ProjectCode::Read(R"(<project name="Old" id="x" />)");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->startId, 0);
  EXPECT_TRUE(record->states.empty());
  EXPECT_TRUE(record->motorSetup.rotations.empty());
  EXPECT_FALSE(log.ContainsPrefix("Project file:"));
}
