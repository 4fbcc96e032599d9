// The watch panel: its slots come and go with the reporters (at most ten, the last one the empty
// drop target), they are saved with the program and come back in order; a slot shows the value
// of its reporter, asking the robot at most every 0.25 s, and "?" when no robot answers or the
// variable has no value; a machine that goes takes the slot's evaluation with it first.
#include "blocks/elements/ScratchSession.h"
#include <gtest/gtest.h>

#include <memory>

#include "EditorFixture.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/editor/ScratchWatch.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/machine/Machine.h"
#include "link/Module.h"

namespace blocks_test {
namespace {

using engine::GameObject;

class WatchPanelTest : public EditorTest {
protected:
  void OpenEditor() {
    Open("scratch");
    Frames(2);
  }
  static ScratchWatch* Panel() { return Watch(); }
  // The screen's block runtime.
  static ScratchMachine::Interpreter& Runtime() { return ScratchSession::Of(Workspace())->interpreter(); }
  static ScratchVariable* Reporter(const std::string& kind) { return MakeInContent(kind)->GetComponent<ScratchVariable>(); }
  static std::vector<std::string> WatchedNames() {
    std::vector<std::string> out;
    for (ScratchVariable* v : Panel()->Watched()) out.push_back(v->gameObject()->name());
    return out;
  }
  static bool LastIsEmpty() { return !Panel()->slots().empty() && Panel()->slots().back()->reporter() == nullptr; }
};

TEST_P(WatchPanelTest, SlotsFollowTheReportersUpToTenAndComeBackInOrder) {
  OpenEditor();
  ASSERT_NE(Panel(), nullptr);
  ASSERT_EQ(Panel()->slots().size(), 1u);
  EXPECT_TRUE(LastIsEmpty()) << "the panel starts with its drop target";
  // What each slot shows: an empty one what to drop into it (no value mark), a full one its value.
  const auto showsAsEmpty = [](const ScratchWatchVariable* slot) {
    const GameObject* o = slot->gameObject();
    return std::make_pair(o->FindDeep("DropHint")->activeInHierarchy(), o->FindDeep("ValueLine")->activeInHierarchy());
  };
  EXPECT_EQ(showsAsEmpty(Panel()->slots().back()), std::make_pair(true, false));

  std::vector<std::string> names;
  for (int i = 0; i < ScratchWatch::MaxSlots; ++i) {
    const std::string name = "v" + std::to_string(i);
    Workspace()->AddGlobalVariable(name, static_cast<float>(i));
    names.push_back("variable " + name);
    if (i == 0) {
      // Dropped into the empty slot: a new empty slot follows it.
      Panel()->slots().back()->connector()->Connect(Reporter(names.back()));
      Frames(2);
      EXPECT_EQ(Panel()->slots().size(), 2u);
      EXPECT_TRUE(LastIsEmpty());
      EXPECT_EQ(showsAsEmpty(Panel()->slots().front()), std::make_pair(false, true));
      EXPECT_EQ(showsAsEmpty(Panel()->slots().back()), std::make_pair(true, false));
      continue;
    }
    ASSERT_NE(Panel()->AddLast(Reporter(names.back())), nullptr);
    Frames(1);
  }
  Frames(2);
  EXPECT_EQ(Panel()->slots().size(), 10u);
  EXPECT_FALSE(LastIsEmpty()) << "the tenth filled slot gets no empty one after it";
  EXPECT_EQ(WatchedNames(), names);
  EXPECT_EQ(Panel()->AddLast(Reporter("variable v0")), nullptr) << "a full panel takes no more";

  // Saved and reopened: ten watched reporters in the same order, no empty slot.
  ScratchProjectXml record = Workspace()->Capture();
  EXPECT_EQ(record.watches.size(), 10u);
  handover::scratchProject.Set(record);
  OpenEditor();
  Frames(2);
  EXPECT_EQ(WatchedNames(), names);
  EXPECT_EQ(Panel()->slots().size(), 10u);

  // Dragged out of the second slot: the slot goes, the others close up, the drop target is back.
  Panel()->slots()[1]->connector()->Disconnect();
  Frames(2);
  std::vector<std::string> left = names;
  left.erase(left.begin() + 1);
  EXPECT_EQ(WatchedNames(), left);
  EXPECT_EQ(Panel()->slots().size(), 10u);
  EXPECT_TRUE(LastIsEmpty());
}

TEST_P(WatchPanelTest, ASensorSlotAsksAtMostEveryQuarterSecondAndShowsTheReading) {
  Connect(Module::BitmaskForType(ModuleType::Lightsensor, 0));
  OpenEditor();
  robot()->SetLight(0, 300);
  ScratchWatchVariable* slot = Panel()->AddLast(Reporter("brightness"));
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(RunUntil([&] { return slot->shown() != "?"; }, 2));
  const std::string first = slot->shown();
  const std::size_t from = Sent();
  Seconds(2);
  EXPECT_LE(Bodies(0x80, from).size(), 9u) << "at most one request every 0.25 s";
  EXPECT_GE(Bodies(0x80, from).size(), 4u) << "and it keeps asking";
  robot()->SetLight(0, 900);
  ASSERT_TRUE(RunUntil([&] { return slot->shown() != first; }, 2)) << "the slot follows the sensor";
}

TEST_P(WatchPanelTest, WithoutAnswersOrAValueASlotShowsAQuestionMark) {
  OpenEditor();  // no robot
  ScratchWatchVariable* sensor = Panel()->AddLast(Reporter("brightness"));
  Workspace()->AddGlobalVariable("laps", 3.0f);
  ScratchWatchVariable* laps = Panel()->AddLast(Reporter("variable laps"));
  ASSERT_TRUE(sensor && laps);
  Seconds(1.5);
  EXPECT_EQ(sensor->shown(), "?") << "the request timed out";
  EXPECT_EQ(laps->shown(), "?") << "no program runs: the interpreters hold no value";
  // While a program runs, the variable's value shows.
  Runtime().SetVariable("laps", 7.0f);
  Seconds(0.5);
  EXPECT_EQ(laps->shown(), "7");
  Runtime().globals().Clear();
}

// True and false read in the child's language, in the watch panel and on a boolean field.
TEST_P(WatchPanelTest, TrueAndFalseShowInTheChildsLanguage) {
  SetLanguage(Zukiworks::Localization::Language::German);
  OpenEditor();
  Workspace()->AddGlobalVariable("done", false);
  ScratchWatchVariable* done = Panel()->AddLast(Reporter("variable done"));
  ASSERT_NE(done, nullptr);
  Runtime().SetVariable("done", false);
  Seconds(0.5);
  EXPECT_EQ(done->shown(), "falsch");
  Runtime().SetVariable("done", true);
  Seconds(0.5);
  EXPECT_EQ(done->shown(), "wahr");
  Runtime().globals().Clear();
  auto* field = MakeInContent("set boolean")->GetElement<ScratchBooleanLabel>("value");
  ASSERT_NE(field, nullptr);
  Frames(1);
  EXPECT_EQ(field->labelText.Get()->text(), "falsch");
  field->Toggle();
  EXPECT_EQ(field->labelText.Get()->text(), "wahr");
  Screenshot("watch-german");
  SetLanguage(Zukiworks::Localization::Language::English);
  Frames(1);
  EXPECT_EQ(field->labelText.Get()->text(), "true") << "and follows a change of language";
}

TEST_P(WatchPanelTest, AMachineThatGoesTakesTheEvaluationBuiltForItFirst) {
  OpenEditor();  // no robot: the sensor's request stays unanswered
  auto machine = std::make_unique<ScratchMachine::Machine>(Runtime());
  ScratchWatchVariable* slot = Panel()->AddLast(Reporter("brightness"));
  Frames(2);
  ASSERT_TRUE(slot->evaluating());
  machine.reset();
  EXPECT_FALSE(slot->evaluating()) << "released before the machine went";
  Seconds(0.5);
  EXPECT_TRUE(slot->evaluating()) << "the next one is built for the panel's own machine";
}

INSTANTIATE_TEST_SUITE_P(Tablet, WatchPanelTest, ::testing::Values(testsupport::kTablet));

}  // namespace
}  // namespace blocks_test
