// The keypad's typing rules and clamping as a table; the variable dialog's refusals and its
// opening with the current value; the palette's replace and remove algorithms on the screen.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchNumpadWindow.h"
#include "blocks/editor/ScratchVariableDialog.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"

namespace blocks_test {
namespace {

using engine::GameObject;

// Each row feeds its keys one at a time to a new NumpadText and compares the text, value and
// warning left after the last key.
TEST(NumpadText, KeysAndClamping) {
  struct Case {
    const char* what;
    float min, max;
    const char* start;  // the text before the keys ("0" right after opening)
    const char* keys;   // digits, '.', '-' (sign), '<' (delete)
    const char* text;
    float value;
    NumpadText::Warning warning;
  };
  using W = NumpadText::Warning;
  // The rows show when the text is rewritten. "750" passes the maximum of 100, so the text itself
  // becomes "100". Deleting the "7" leaves 0, which the minimum of 1 turns into "1". A lone minus
  // counts as 0 but must stay in the text, or the 5 that follows could not become -5; "3."
  // likewise keeps its dot.
  const Case cases[] = {
      {"a digit replaces the opening zero", 0, 100, "0", "7", "7", 7, W::None},
      {"then digits append", 0, 100, "0", "75", "75", 75, W::None},
      {"above max clamps", 0, 100, "0", "750", "100", 100, W::Max},
      {"delete to nothing is 0, below min clamps", 1, 10, "7", "<", "1", 1, W::Min},
      {"sign on 0 leaves a lone minus", -10, 10, "0", "-", "-", 0, W::None},
      {"then a digit follows it", -10, 10, "0", "-5", "-5", -5, W::None},
      {"sign flips a fraction", -10, 10, "0.5", "-", "-0.5", -0.5f, W::None},
      {"and back", -10, 10, "-0.5", "-", "0.5", 0.5f, W::None},
      {"a second dot does nothing", -10, 10, "3", "..", "3.", 3, W::None},
      {"a lone minus deleted is 0", -10, 10, "-", "<", "0", 0, W::None},
      {"a fraction keeps its zero", 0, 10, "0", ".5", "0.5", 0.5f, W::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumpadText t(c.min, c.max);
    t.SetText(c.start);
    float v = 0;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '.') t.Dot();
      else if (*k == '-') t.Sign();
      else if (*k == '<') t.Delete();
      else t.Digit(*k - '0');
      // Refreshing after every key, and not once at the end, means that a clamped text is what the
      // next key works on. The value of the last refresh is the one compared.
      v = t.Refresh();
    }
    EXPECT_EQ(t.text(), c.text);
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(t.warning(), c.warning);
  }
}

class PaletteEditsTest : public EditorTest {
protected:
  // The base set-up has to come first, as opening the screen builds on it. No robot is connected
  // by this class, since variables and functions need no modules.
  void SetUp() override {
    EditorTest::SetUp();
    Open("scratch");
    Frames(2);
  }
  // The result is typed as a plain element. Tests cast it to ScratchBlock without a check, which
  // holds for block kinds such as "wait" and function calls; a reporter's component is fetched
  // with GetComponent.
  static ScratchElement* Make(const std::string& kind) { return MakeInContent(kind); }
  // Gives the parent's name for each element so named in the program area, so the size is the
  // number of copies and an empty result means none is left. Palette entries are asked for
  // separately through the dock.
  static std::vector<std::string> Named(const std::string& name) {
    std::vector<std::string> out;
    for (ScratchElement* e : Workspace()->content()->GetComponentsInChildren<ScratchElement>())
      if (e->gameObject()->name() == name) out.push_back(e->gameObject()->transform().parent()->gameObject()->name());
    return out;
  }
  static ScratchCreateVariable* Dialog() { return engine::Scene::FindObjectOfType<ScratchCreateVariable>(true); }
};

TEST_P(PaletteEditsTest, RenamingAVariableKeepsEachReporterInItsSlotAndRefusesATakenName) {
  // A variable lives in two places, its value in the workspace and its entry in the dock, so
  // making one takes both calls.
  Workspace()->AddGlobalVariable("a", 3.0f);
  Dock()->AddVariable("a");
  Workspace()->AddGlobalVariable("b", 1.0f);
  Dock()->AddVariable("b");
  auto* wait = static_cast<ScratchBlock*>(Make("wait"));
  auto* reporter = Make("variable a")->gameObject()->GetComponent<ScratchVariable>();
  auto* slot = wait->GetElement<ScratchVariableConnector>("time");
  ASSERT_NE(slot, nullptr);
  // One reporter is plugged in and one lies loose, so the rename has to handle both positions; the
  // count of two further down covers them.
  slot->Connect(reporter);
  Make("variable a");  // a loose one
  Frames(2);

  // Onto the other variable's name: refused, nothing changes.
  Dialog()->Show("a");
  Frames(2);
  EXPECT_TRUE(Dialog()->open());
  Tap("Name");
  PressKey(engine::Key::End);
  // End puts the caret behind the text, and three presses are more than the one-letter name needs;
  // the surplus ones meet an empty field.
  for (int i = 0; i < 3; ++i) PressKey(engine::Key::Backspace);
  Type("b");
  // A refused Confirm returns false and leaves the dialog open, so the next attempts go on typing
  // in it without another Show.
  EXPECT_FALSE(Dialog()->Confirm());
  EXPECT_TRUE(Dialog()->open());
  EXPECT_TRUE(Workspace()->globalVariables().Contains("a"));
  // Blank: refused too.
  for (int i = 0; i < 3; ++i) PressKey(engine::Key::Backspace);
  // Two spaces are not an empty string, so this covers a name that is blank but has a length.
  Type("  ");
  EXPECT_FALSE(Dialog()->Confirm());

  for (int i = 0; i < 3; ++i) PressKey(engine::Key::Backspace);
  Type("c");
  EXPECT_TRUE(Dialog()->Confirm());
  Frames(3);
  EXPECT_FALSE(Workspace()->globalVariables().Contains("a"));
  ASSERT_TRUE(Workspace()->globalVariables().Contains("c"));
  // The 3 was given to "a" and never typed here, so it can reach "c" only through the value the
  // dialog loaded when it opened.
  EXPECT_EQ(ScratchMachine::ToNumber(*Workspace()->globalVariables().Find("c")), 3) << "the dialog opened with the value 3";
  EXPECT_TRUE(Named("variable a").empty());
  EXPECT_EQ(Named("variable c").size(), 2u);
  // The slot belongs to the wait block, which the rename leaves alone, so the pointer taken
  // earlier can still be asked for its new reporter.
  ASSERT_NE(slot->variable(), nullptr);
  EXPECT_EQ(slot->variable()->gameObject()->name(), "variable c") << "the plugged reporter stays in its slot";
  EXPECT_TRUE(Dock()->Entries("variable a").empty());
  EXPECT_EQ(Dock()->Entries("variable c").size(), 1u);
}

TEST_P(PaletteEditsTest, DeletingAVariableRemovesItsReportersAndEntry) {
  Workspace()->AddGlobalVariable("n", 1.0f);
  Dock()->AddVariable("n");
  Make("variable n");
  Frames(2);
  // Removal mirrors the making: the dock drops the entry and the workspace drops the value.
  Dock()->RemoveVariable("n");
  Workspace()->RemoveGlobalVariable("n");
  Frames(2);
  EXPECT_TRUE(Named("variable n").empty());
  EXPECT_TRUE(Dock()->Entries("variable n").empty());
}

TEST_P(PaletteEditsTest, DeletingAFunctionRemovesDefinitionCallsAndEntriesEvenInAClosedDrawer) {
  // With true as the last argument the definition block stands in the program area at once, which
  // the count of two below relies on.
  Workspace()->AddFunction("hop", {{"label", "hop"}}, true);
  Dock()->AddFunction("hop");
  Frames(2);
  auto definitions = Workspace()->content()->GetComponentsInChildren<ScratchBlock>();
  ASSERT_EQ(definitions.size(), 2u) << "start and the definition";
  ScratchBlock* definition = nullptr;
  for (auto* b : definitions)
    if (b->gameObject()->name() == "function definition hop") definition = b;
  ASSERT_NE(definition, nullptr);
  auto* below = static_cast<ScratchBlock*>(Make("wait"));
  // The wait block hangs under the definition and the call under the start block. Removing the
  // function must spare the first and take the second.
  definition->MainConnector()->Connect(below);
  // The order of the two blocks found is not assumed: the start block is whichever one bears that
  // name.
  auto* start = definitions[0]->gameObject()->name() == "start" ? definitions[0] : definitions[1];
  start->MainConnector()->Connect(static_cast<ScratchBlock*>(Make("function call hop")));
  // Nothing has opened a drawer, so the entry counted next is one that is not on show.
  EXPECT_EQ(Dock()->selectedCategory(), -1) << "the drawer is closed";
  ASSERT_EQ(Dock()->Entries("function call hop").size(), 1u);

  Dock()->RemoveFunction("hop");
  Workspace()->RemoveFunction("hop");
  Frames(2);
  EXPECT_TRUE(Named("function definition hop").empty());
  EXPECT_TRUE(Named("function call hop").empty());
  EXPECT_TRUE(Dock()->Entries("function call hop").empty());
  EXPECT_TRUE(Workspace()->functions().empty()) << "its saved signature goes too";
  ASSERT_TRUE(below->gameObject());
  // Being parented directly to the program area shows that the block was detached before its
  // definition went, not destroyed with it.
  EXPECT_EQ(below->gameObject()->transform().parent()->gameObject(), Workspace()->content()) << "the blocks below stay as a loose stack";
  // The call was the start block's direct successor, so its removal must also clear that link.
  EXPECT_EQ(start->Next(), nullptr);
}

// A free name comes back unchanged. A taken one gets the first free number from 2 upwards: with
// "hop" in use the answer is "hop2", and with both in use it is "hop3".
TEST_P(PaletteEditsTest, FunctionNamesAreMadeUnique) {
  Workspace()->AddFunction("hop", {{"label", "hop"}}, false);
  EXPECT_EQ(Workspace()->FunctionName("jump"), "jump");
  EXPECT_EQ(Workspace()->FunctionName("hop"), "hop2");
  // The label remains "hop", so the step to "hop3" comes from the registered function name and not
  // from the text on the block.
  Workspace()->AddFunction("hop2", {{"label", "hop"}}, false);
  EXPECT_EQ(Workspace()->FunctionName("hop"), "hop3");
}

INSTANTIATE_TEST_SUITE_P(Tablet, PaletteEditsTest, ::testing::Values(testsupport::kTablet));

}  // namespace
}  // namespace blocks_test
