// Editing a function: every definition and call is rebuilt from the new signature, keeping the
// stack below and above, the reporters of kept parameters in their (renamed) slots where the
// types still match, and the parameter reporters of the body; deleting a definition takes its
// calls, palette entry and signature; the dialog refuses blank and doubled names.
#include <gtest/gtest.h>

#include "ui/localization/Vocabulary.h"

#include <map>

#include "EditorFixture.h"
#include "blocks/editor/ScratchFunctionDialog.h"
#include "blocks/elements/ScratchFunctionInput.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using Args = std::vector<ScratchFunctionArgument>;

// Works on one opened editor screen and talks to the workspace, the dock and the dialog directly
// instead of tapping through them. Blocks that an edit rebuilds are found again by object name,
// while blocks and reporters that must survive are held as pointers and compared by identity.
class FunctionEditTest : public EditorTest {
protected:
  // The base set-up comes first, and the screen gets two frames before the workspace is touched.
  // The number `v` is the variable whose reporters the tests plug into call slots.
  void SetUp() override {
    EditorTest::SetUp();
    Open("scratch");
    Frames(2);
    Workspace()->AddGlobalVariable("v", 2.0f);
    Workspace()->AddGlobalVariable("flag", true);
  }
  // Takes the first object of that name. The result is null when nothing has the name or when the
  // object carries no ScratchBlock, so callers assert it before use.
  static ScratchBlock* Block(const std::string& name) {
    auto found = Named(name);
    return found.empty() ? nullptr : found.front()->GetComponent<ScratchBlock>();
  }
  // The reporter in slot `key` of `block`, null when the slot is empty or missing.
  static ScratchVariable* InSlot(const ScratchBlock& block, const std::string& key) {
    auto* slot = block.GetElement<ScratchVariableConnector>(key);
    return slot ? slot->variable() : nullptr;
  }
};

// All cases run in one workspace, so each round registers its own old name and clears its blocks
// at the end. A round builds a program around the old signature, swaps in the new one, then checks
// the call, its reporters, the body, the palette and the function list in turn.
TEST_P(FunctionEditTest, RebuildingKeepsStacksAndTheReportersOfKeptParametersWhereTypesMatch) {
  struct Case {
    const char* what;
    Args before, after;
    // A removed parameter has no entry here, and neither has an added one. The title label is
    // mapped as well, as in "jump" to "hop".
    std::map<std::string, std::string> map;  // old parameter name -> new (the dialog's chips)
    // Each parameter of `before` that held a reporter: the slot of the new call holding it, or
    // "" when it was unplugged into the workspace.
    std::map<std::string, std::string> reporters;
    // Follows a rename, so n becomes "local number m", but stays "local number n" when the
    // parameter is removed or turns into a boolean.
    const char* bodyReporter;  // the parameter reporter in the body afterwards
  };
  // The map alone does not decide where a reporter ends up: in the true/false case n still maps to
  // n, yet its reporter is expected loose in the workspace because the slot's type changed.
  const Case cases[] = {
      {"a renamed parameter", {{"label", "jump"}, {"number", "n"}}, {{"label", "jump"}, {"number", "m"}}, {{"jump", "jump"}, {"n", "m"}}, {{"n", "m"}}, "local number m"},
      {"a removed parameter", {{"label", "jump"}, {"number", "n"}, {"number", "k"}}, {{"label", "jump"}, {"number", "k"}}, {{"jump", "jump"}, {"k", "k"}},
       {{"n", ""}, {"k", "k"}}, "local number n"},
      {"an added parameter", {{"label", "jump"}, {"number", "n"}}, {{"label", "jump"}, {"number", "n"}, {"label", "and"}, {"boolean", "b"}},
       {{"jump", "jump"}, {"n", "n"}}, {{"n", "n"}}, "local number n"},
      {"a parameter that became true/false", {{"label", "jump"}, {"number", "n"}}, {{"label", "jump"}, {"boolean", "n"}}, {{"jump", "jump"}, {"n", "n"}},
       {{"n", ""}}, "local number n"},
      {"a new title", {{"label", "jump"}, {"number", "n"}}, {{"label", "hop"}, {"number", "n"}}, {{"jump", "hop"}, {"n", "n"}}, {{"n", "n"}}, "local number n"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The registered name differs from the title: the first round registers "jump1" while its
    // label still reads "jump".
    const std::string old = "jump" + std::to_string(++round);
    Workspace()->AddFunction(old, c.before, true);
    Dock()->AddFunction(old);
    Frames(2);
    ScratchBlock* definition = Block("function definition " + old);
    ASSERT_NE(definition, nullptr);
    // The body: a wait whose time is the first parameter.
    auto* body = static_cast<ScratchBlock*>(MakeInContent("wait"));
    definition->MainConnector()->Connect(body);
    body->GetElement<ScratchVariableConnector>("time")->Connect(MakeInContent("local number n")->GetComponent<ScratchVariable>());
    // A call between the start block and a block below it, each parameter slot holding a reporter.
    auto* call = static_cast<ScratchBlock*>(MakeInContent("function call " + old));
    auto* below = static_cast<ScratchBlock*>(MakeInContent("wait"));
    StartBlock()->MainConnector()->Connect(call);
    call->MainConnector()->Connect(below);
    // Keyed by the old parameter name. Keeping the objects lets the checks below prove that the
    // very same reporter moved, not a lookalike made for the new call.
    std::map<std::string, GameObject*> plugged;
    for (const auto& [key, where] : c.reporters) {
      ScratchVariable* r = MakeInContent("variable v")->GetComponent<ScratchVariable>();
      call->GetElement<ScratchVariableConnector>(key)->Connect(r);
      plugged[key] = r->gameObject();
    }
    Frames(2);

    // The name is derived from the title label, the first argument, while the old function is
    // still registered. The order matters: the new signature is added before ReplaceFunction and
    // the old one removed after it, so both exist during the swap.
    const std::string name = Workspace()->FunctionName(c.after.front().text);
    Workspace()->AddFunction(name, c.after, false);
    Dock()->ReplaceFunction(old, name, c.map);
    Workspace()->RemoveFunction(old);
    Frames(3);

    EXPECT_TRUE(Named("function call " + old).empty());
    EXPECT_TRUE(Named("function definition " + old).empty());
    ScratchBlock* fresh = Block("function call " + name);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(StartBlock()->Next(), fresh) << "in the place of the old call";
    EXPECT_EQ(fresh->Next(), below) << "the stack below stays";
    for (const auto& [key, where] : c.reporters) {
      SCOPED_TRACE(key);
      GameObject* r = plugged[key];
      if (where.empty()) {
        EXPECT_EQ(r->parent(), Workspace()->content()) << "unplugged into the workspace";
      } else {
        ASSERT_NE(InSlot(*fresh, where), nullptr);
        EXPECT_EQ(InSlot(*fresh, where)->gameObject(), r);
      }
    }
    ScratchBlock* rebuilt = Block("function definition " + name);
    ASSERT_NE(rebuilt, nullptr);
    // The body block must be the same object as before, while its reporter is compared by name
    // only, so that one may be replaced.
    ASSERT_EQ(rebuilt->Next(), body) << "the definition keeps its body";
    ASSERT_NE(InSlot(*body, "time"), nullptr);
    EXPECT_EQ(InSlot(*body, "time")->gameObject()->name(), c.bodyReporter);
    EXPECT_TRUE(Dock()->Entries("function call " + old).empty());
    EXPECT_EQ(Dock()->Entries("function call " + name).size(), 1u);
    // The new signature was registered last, so it is looked for at the end of the list.
    EXPECT_EQ(Workspace()->functions().back().first, name);

    // Clear the workspace for the next case.
    for (GameObject* o : {rebuilt->gameObject(), fresh->gameObject()}) engine::Destroy(o);
    // Only reporters lying loose need removing here, such as n after its parameter was removed; k
    // in the same case sits in the new call and is left to it.
    for (const auto& [key, r] : plugged)
      if (r->parent() == Workspace()->content()) engine::Destroy(r);
    Frames(2);
  }
}

// Only the definition's object is destroyed; no RemoveFunction or dock call follows, so the rest
// of the clean-up has to come from that alone.
TEST_P(FunctionEditTest, DeletingTheDefinitionBlockTakesItsCallsEntryAndSignature) {
  Workspace()->AddFunction("hop", {{"label", "hop"}, {"number", "n"}}, true);
  Dock()->AddFunction("hop");
  Frames(2);
  ScratchBlock* definition = Block("function definition hop");
  ASSERT_NE(definition, nullptr);
  auto* below = static_cast<ScratchBlock*>(MakeInContent("wait"));
  definition->MainConnector()->Connect(below);
  StartBlock()->MainConnector()->Connect(static_cast<ScratchBlock*>(MakeInContent("function call hop")));
  // With no category selected, the palette entry has to disappear although its category is not on
  // show.
  ASSERT_EQ(Dock()->selectedCategory(), -1) << "the drawer is closed";
  Frames(2);

  engine::Destroy(definition->gameObject());  // as the bin does
  Frames(3);
  EXPECT_TRUE(Named("function call hop").empty());
  EXPECT_TRUE(Dock()->Entries("function call hop").empty());
  EXPECT_TRUE(Workspace()->functions().empty());
  // The call was the start block's only follower, so the connector must end up empty.
  EXPECT_EQ(StartBlock()->Next(), nullptr);
  EXPECT_FALSE(Workspace()->Capture().functions.size()) << "the saved program forgets it";
}

// Runs the whole edit through the dialog: Show loads the signature into chips, the chips are
// changed, and Create applies the result to the workspace, the dock and the placed call.
TEST_P(FunctionEditTest, TheDialogEditsASignatureUnderANewNameAndTheCallsFollow) {
  Workspace()->AddFunction("jump", {{"label", "jump"}, {"number", "n"}}, true);
  Dock()->AddFunction("jump");
  auto* call = static_cast<ScratchBlock*>(MakeInContent("function call jump"));
  StartBlock()->MainConnector()->Connect(call);
  ScratchVariable* reporter = MakeInContent("variable v")->GetComponent<ScratchVariable>();
  call->GetElement<ScratchVariableConnector>("n")->Connect(reporter);
  Frames(2);
  auto* dialog = engine::Scene::FindObjectOfType<ScratchCreateFunction>(true);
  ASSERT_NE(dialog, nullptr);
  // Reads the label afresh on each call, since the text changes between the two Show calls.
  const auto title = [] { return Find("FunctionDialog")->FindDeep("Title")->GetComponent<engine::Text>()->text(); };
  // Expected titles come from the vocabulary, so the checks do not depend on the wording of one
  // language.
  auto& words = Zukiworks::Localization::Vocabulary::Instance();
  dialog->Show("");
  EXPECT_EQ(title(), words.Item("scratch.function.title")) << "a new function is made";
  dialog->Close();
  dialog->Show("jump");
  EXPECT_EQ(title(), words.Item("scratch.function.edit")) << "an existing one is edited, as variables are";
  // Chip 0 is the title label and chip 1 the parameter n. Renaming n to m and adding "fast" gives
  // the three arguments checked below.
  ASSERT_EQ(dialog->inputs().size(), 2u);
  EXPECT_EQ(dialog->inputs()[1].Get()->text(), "n");
  dialog->inputs()[1].Get()->SetText("m");
  dialog->CreateBoolean()->SetText("fast");
  ASSERT_TRUE(dialog->Create());
  Frames(3);
  // The title stays; the registered name cannot be the old one while it exists.
  ASSERT_EQ(Workspace()->functions().size(), 1u);
  EXPECT_EQ(Workspace()->functions()[0].first, "jump2");
  ASSERT_EQ(Workspace()->functions()[0].second.size(), 3u);
  EXPECT_EQ(Workspace()->functions()[0].second[1].text, "m");
  ScratchBlock* fresh = Block("function call jump2");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(InSlot(*fresh, "m"), reporter) << "the renamed parameter keeps its reporter";
  EXPECT_NE(fresh->GetElement<ScratchVariableConnector>("fast"), nullptr) << "the added one has its slot";
  EXPECT_TRUE(Named("function call jump").empty());
  EXPECT_EQ(Dock()->Entries("function call jump2").size(), 1u);
}

// Needs no editor, as Refusal judges a bare argument list. It gives the vocabulary key of the
// message, or an empty string when the list is accepted.
TEST(FunctionDialogRules, BlankAndDoubledNamesAreRefused) {
  struct Case {
    const char* what;
    Args arguments;
    const char* refusal;
  };
  // Whitespace such as " \t" counts as blank. Parameters clash by name even when their types
  // differ, as number n and boolean n do, but labels are left out of that comparison: two labels
  // "n" beside a number n are accepted.
  const Case cases[] = {
      {"a title", {{"label", "jump"}}, ""},
      {"no chip at all", {}, "scratch.function.blank"},
      {"an empty title", {{"label", ""}}, "scratch.function.blank"},
      {"a blank parameter", {{"label", "jump"}, {"number", " \t"}}, "scratch.function.blank"},
      {"two parameters of one name", {{"label", "jump"}, {"number", "n"}, {"boolean", "n"}}, "scratch.function.duplicate"},
      {"a label like a parameter", {{"label", "n"}, {"number", "n"}, {"label", "n"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScratchCreateFunction::Refusal(c.arguments), c.refusal);
  }
}

// Runs the fixture's tests in the tablet layout only; the dialog rules test is a plain TEST and
// runs without it.
INSTANTIATE_TEST_SUITE_P(Tablet, FunctionEditTest, ::testing::Values(testsupport::kTablet));

}  // namespace
}  // namespace blocks_test
