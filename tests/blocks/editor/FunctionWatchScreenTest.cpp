// The block editor's function dialog, variable dialog and watch panel as a child uses them, in
// both layout styles, on the simulated robot: a function with a parameter is made in the dialog
// (blank and doubled names refused with a message), its body drives both motors at the
// parameter, its call under the start block runs it; a light sensor's reporter dropped into the
// watch panel shows the robot's reading and follows it; a variable renamed onto another one's
// name is refused with a message; each variable type has its own value control.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "blocks/editor/ScratchFunctionDialog.h"
#include "blocks/editor/ScratchVariableDialog.h"
#include "blocks/editor/ScratchWatch.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchFunctionInput.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "link/Module.h"
#include "projects/AnalyticsSink.h"
#include "support/TapTargets.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Vector2;

class FunctionWatchScreenTest : public EditorTest {
protected:
  static ScratchCreateFunction* FunctionDialog() { return engine::Scene::FindObjectOfType<ScratchCreateFunction>(true); }
  static ScratchCreateVariable* VariableDialog() { return engine::Scene::FindObjectOfType<ScratchCreateVariable>(true); }
  static std::string MessageOf(const std::string& dialog) {
    GameObject* o = Find(dialog);
    GameObject* m = o ? o->FindDeep("Message") : nullptr;
    auto* t = m ? m->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // The text field of chip `i` of the function dialog.
  static GameObject* ChipField(std::size_t i) {
    const auto& inputs = FunctionDialog()->inputs();
    return i < inputs.size() && inputs[i] ? inputs[i].Get()->gameObject()->FindDeep("Field") : nullptr;
  }
  static ScratchBlock* Block(const std::string& name) {
    auto found = Named(name);
    return found.empty() ? nullptr : found.front()->GetComponent<ScratchBlock>();
  }
  void OpenNewProgram() {
    handover::hubPage = handover::kCodeProjectsPage;
    handover::codeSection = handover::kBlocksSection;
    Open("vu_doziv");
    Seconds(0.5);
    Tap("NewProject");
    ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
    Frames(4);
  }
};

TEST_P(FunctionWatchScreenTest, MakeAFunctionWithAParameterRunItAndWatchASensor) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::Lightsensor, 0));
  OpenNewProgram();

  // The function dialog: a title proposed, a number parameter added.
  OpenCategory(4);
  Tap("CreateFunction");
  Frames(2);
  ASSERT_TRUE(FunctionDialog()->open());
  ASSERT_EQ(FunctionDialog()->inputs().size(), 1u);
  EXPECT_EQ(FunctionDialog()->inputs()[0].Get()->text(), "function 1");
  Tap("AddNumber");
  Frames(2);
  ASSERT_EQ(FunctionDialog()->inputs().size(), 2u);
  Tap("Ok");
  EXPECT_TRUE(FunctionDialog()->open()) << "a parameter without a name is refused";
  EXPECT_EQ(MessageOf("FunctionDialog"), "Every part needs a name.");
  Tap(ChipField(1));
  Type("speed");
  // A second parameter of the same name: refused, then removed with its own button.
  Tap("AddNumber");
  Frames(2);
  Tap(ChipField(2));
  Type("speed");
  Tap("Ok");
  EXPECT_TRUE(FunctionDialog()->open());
  EXPECT_EQ(MessageOf("FunctionDialog"), "Two inputs have the same name.");
  Screenshot("function-dialog");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Tap(FunctionDialog()->inputs()[2].Get()->gameObject()->FindDeep("Remove"));
  Frames(2);
  EXPECT_EQ(FunctionDialog()->inputs().size(), 2u);
  Tap("Ok");
  Frames(3);
  EXPECT_FALSE(FunctionDialog()->open());
  ScratchBlock* definition = Block("function definition function 1");
  ASSERT_NE(definition, nullptr) << "the definition block is made";
  ASSERT_NE(Entry("function call function 1"), nullptr) << "and its palette entry";

  // The body: both motors at the parameter's speed.
  // It sits below the start block: on a phone behind the open drawer, so the child scrolls it up.
  OpenCategory(4);
  const Vector2 background = CentreOf(Find("WorkspaceBackground")) + Vector2{-0.3f * static_cast<float>(layout().width), 0};
  Drag(background, background + Vector2{0, CentreOf(StartBlock()->gameObject()).y - CentreOf(definition->gameObject()).y}, 8);
  Frames(2);
  OpenCategory(1);
  DragOut("set all motors", definition->gameObject());
  ScratchBlock* motors = definition->Next();
  ASSERT_NE(motors, nullptr);
  ASSERT_EQ(motors->gameObject()->name(), "set all motors");
  GameObject* chip = definition->GetElement<ScratchElement>("speed")->gameObject();
  auto* slot = motors->GetElement<ScratchVariableConnector>("speed");
  ASSERT_NE(slot, nullptr);
  Drag(CentreOf(chip), CentreOf(slot->gameObject()), 16);
  Frames(3);
  ASSERT_NE(slot->variable(), nullptr) << "the parameter's reporter is plugged into the speed";
  EXPECT_EQ(slot->variable()->gameObject()->name(), "local number speed");

  // The call under the start block, with 40 typed on the keypad.
  OpenCategory(4);
  DragOut("function call function 1", StartBlock()->gameObject());
  ScratchBlock* call = StartBlock()->Next();
  ASSERT_NE(call, nullptr);
  ASSERT_EQ(call->gameObject()->name(), "function call function 1");
  ScratchNumpad* speed = call->GetElement<ScratchNumpad>("speed");
  ASSERT_NE(speed, nullptr);
  Tap(speed->label);
  Tap("Key4");
  Tap("Key0");
  Tap("KeyDone");
  Frames(2);
  EXPECT_EQ(speed->Value(), 40);

  // Start: the robot drives both motors at 40.
  const std::size_t before = Sent();
  Tap("Start");
  ASSERT_TRUE(RunUntil([&] { return Bodies(0x50, before).size() >= 2; }, 2));
  EXPECT_EQ(Bodies(0x50, before)[0], (std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(-40)}));
  EXPECT_EQ(Bodies(0x50, before)[1], (std::vector<std::uint8_t>{1, 40}));
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 3));

  // Watch a sensor: the brightness reporter dropped into the panel's empty slot.
  robot()->SetLight(0, 250);
  OpenCategory(8);
  ScratchWatchVariable* watchSlot = Watch()->slots().back();
  DragOut("brightness", watchSlot->connector()->gameObject());
  ASSERT_NE(watchSlot->reporter(), nullptr) << "the reporter sits in the watch slot";
  ASSERT_TRUE(RunUntil([&] { return watchSlot->shown() != "?"; }, 2));
  const std::string first = watchSlot->shown();
  robot()->SetLight(0, 800);
  ASSERT_TRUE(RunUntil([&] { return watchSlot->shown() != first; }, 2)) << "the slot follows the robot";
  EXPECT_EQ(Watch()->slots().size(), 2u) << "a new empty slot below it";
  OpenCategory(8);  // closed again
  Seconds(0.5);
  Screenshot("watch-panel");
  std::vector<std::string> panel;  // the blocks' own small buttons are the catalogue's matter
  for (const std::string& v : testsupport::TapTargetViolations())
    if (v.find("WatchPanel") != std::string::npos) panel.push_back(v);
  EXPECT_THAT(panel, ::testing::IsEmpty());
}

// A new function's definition block lands where it covers no block: the start block left where
// it was, or moved by the child beside the place where a definition goes first; and in sight, out
// from under the open drawer (on a phone it goes below the program, where the drawer lies).
TEST_P(FunctionWatchScreenTest, ANewDefinitionLandsClearOfTheProgramWhereverTheChildPutTheStartBlock) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  const float mm = layout().dpi / 25.4f;
  for (const float moved : {0.0f, 12.0f, -12.0f}) {
    SCOPED_TRACE("start block moved by " + std::to_string(moved) + " mm");
    OpenNewProgram();
    if (moved != 0) Drag(StartBlock()->gameObject(), {moved * mm, 0});
    Frames(3);
    const engine::Rect start = testsupport::WorldRect(*StartBlock()->gameObject());
    OpenCategory(4);
    Tap("CreateFunction");
    Frames(2);
    ASSERT_TRUE(FunctionDialog()->open());
    Tap("Ok");
    Frames(3);
    ScratchBlock* definition = Block("function definition function 1");
    ASSERT_NE(definition, nullptr);
    const engine::Rect made = testsupport::WorldRect(*definition->gameObject());
    EXPECT_FALSE(made.Overlaps(start)) << "the definition lies over the start block";
    // Below the program on a phone it lands under the open drawer: the view brings it into sight.
    Seconds(1.5);
    engine::Rect room = testsupport::WorldRect(*Find("WorkspaceBackground"));
    if (GameObject* drawer = Find("Drawer"); drawer && drawer->activeInHierarchy())
      room = engine::Rect::MinMax(room.xMin(), std::max(room.yMin(), testsupport::WorldRect(*drawer).yMax()), room.xMax(), room.yMax());
    if (GameObject* watch = Find("WatchPanel"); watch && watch->activeInHierarchy())
      room = engine::Rect::MinMax(room.xMin(), room.yMin(), std::min(room.xMax(), testsupport::WorldRect(*watch).xMin()), room.yMax());
    const engine::Rect shown = testsupport::WorldRect(*definition->gameObject());
    EXPECT_TRUE(shown.xMin() >= room.xMin() - 0.5f && shown.xMax() <= room.xMax() + 0.5f && shown.yMin() >= room.yMin() - 0.5f &&
                shown.yMax() <= room.yMax() + 0.5f)
        << "the new definition is out of sight: " << shown.xMin() << "," << shown.yMin() << " - " << shown.xMax() << "," << shown.yMax();
    EXPECT_FALSE(shown.Overlaps(testsupport::WorldRect(*StartBlock()->gameObject()))) << "the definition lies over the start block";
    Screenshot("new-definition-" + std::to_string(static_cast<int>(moved)));
    Tap("Back");
    Frames(4);
  }
}

TEST_P(FunctionWatchScreenTest, AVariableRenamedOntoAnotherNameIsRefusedWithAMessage) {
  OpenNewProgram();
  OpenCategory(5);
  for (const char* name : {"laps", "speed"}) {
    Tap("CreateVariable");
    Tap("Name");
    Type(name);
    Tap("Ok");
    Frames(3);
  }
  ASSERT_NE(Entry("variable speed"), nullptr);
  // A long press on the entry opens its menu; edit opens the dialog with the variable.
  const Vector2 at = CentreOf(Entry("variable speed"));
  Press(at);
  Seconds(0.7);
  Release(at);
  Frames(2);
  Tap("Edit");
  Frames(2);
  ASSERT_TRUE(VariableDialog()->open());
  Tap("Name");
  for (int i = 0; i < 5; ++i) PressKey(engine::Key::Backspace);
  Type("laps");
  Tap("Ok");
  EXPECT_TRUE(VariableDialog()->open());
  EXPECT_EQ(MessageOf("VariableDialog"), "That name is taken.");
  Screenshot("variable-dialog");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Tap("Cancel");
  Frames(2);
  EXPECT_TRUE(Workspace()->globalVariables().Contains("speed"));
  EXPECT_TRUE(Workspace()->globalVariables().Contains("laps"));
}

// Each type has its own value control and only the chosen type's one can be used: the number is
// typed on the keypad, the true/false label flips on a tap, the text is typed; confirming stores
// a value of the chosen type.
TEST_P(FunctionWatchScreenTest, EachVariableTypeHasItsOwnValueControl) {
  OpenNewProgram();
  OpenCategory(5);
  const auto part = [](const char* name) { return Find("VariableDialog")->FindDeep(name); };
  const auto shown = [&](const char* name) { return part(name)->FindDeep("Text")->GetComponent<engine::Text>()->text(); };
  Tap("CreateVariable");
  Frames(2);
  ASSERT_TRUE(VariableDialog()->open());
  EXPECT_EQ(VariableDialog()->type(), 0);
  EXPECT_EQ(part("Name")->GetComponent<engine::InputField>()->text(), "variable") << "a new variable is offered a free name";
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    Tap(part(("Type" + std::to_string(type)).c_str()));
    Frames(2);
    Tap(part("Number"));
    Frames(2);
    EXPECT_EQ(Find("Keypad") != nullptr, type == 0) << "a disabled number field opens no keypad";
    if (Find("Keypad")) {
      Tap("KeyDone");
      Frames(2);
    }
    EXPECT_EQ(part("Boolean")->activeInHierarchy(), type == 1);
    EXPECT_EQ(part("Value")->GetComponent<engine::InputField>()->interactable(), type == 2);
  }

  struct Case {
    const char* name;
    int type;
    const char* shot;
  };
  const Case cases[] = {{"n", 0, "variable-dialog-number"}, {"b", 1, "variable-dialog-boolean"}, {"t", 2, "variable-dialog-text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tap("CreateVariable");
    Frames(2);
    Tap("Name");
    Type(c.name);
    Tap(part(("Type" + std::to_string(c.type)).c_str()));
    Frames(2);
    if (c.type == 0) {
      Tap(part("Number"));
      Frames(2);
      Tap("Key4");
      Tap("Key2");
      Frames(2);
      Screenshot("variable-dialog-keypad");
      Tap("KeyDone");
    } else if (c.type == 1) {
      Tap(part("Boolean"));
    } else {
      Tap(part("Value"));
      Type("hi");
    }
    Frames(2);
    Screenshot(c.shot);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Tap("Ok");
    Frames(3);
    EXPECT_FALSE(VariableDialog()->open());
  }
  const auto& vars = Workspace()->globalVariables();
  ASSERT_TRUE(vars.Contains("n") && vars.Contains("b") && vars.Contains("t"));
  EXPECT_TRUE(ScratchMachine::IsNumber(*vars.Find("n")));
  EXPECT_FLOAT_EQ(ScratchMachine::ToNumber(*vars.Find("n")), 42);
  EXPECT_TRUE(ScratchMachine::IsBoolean(*vars.Find("b")));
  EXPECT_TRUE(ScratchMachine::ToBoolean(*vars.Find("b")));
  EXPECT_TRUE(ScratchMachine::IsString(*vars.Find("t")));
  EXPECT_EQ(ScratchMachine::ToText(*vars.Find("t")), "hi");
  // The offered name is kept when the child confirms it; the next new one is offered "variable2".
  Tap("CreateVariable");
  Frames(2);
  Tap("Ok");
  Frames(3);
  EXPECT_TRUE(vars.Contains("variable"));
  Tap("CreateVariable");
  Frames(2);
  EXPECT_EQ(part("Name")->GetComponent<engine::InputField>()->text(), "variable2");

  // Editing opens each with its value in its own control.
  VariableDialog()->Show("b");
  Frames(2);
  EXPECT_EQ(VariableDialog()->type(), 1);
  EXPECT_EQ(shown("Boolean"), "true");
  VariableDialog()->Show("n");
  Frames(2);
  EXPECT_EQ(shown("Number"), "42");
  EXPECT_EQ(shown("Value"), "");
}

TEST_P(FunctionWatchScreenTest, OpeningTheEditorReportsTheWorkspaceScreen) {
  struct Sink : Zukiworks::Orrery::AnalyticsSink {
    std::vector<std::string> screens;
    void ProjectCreate(const engine::Guid&) override {}
    void ProjectEnter(const engine::Guid&) override {}
    void ProjectDelete(const engine::Guid&) override {}
    void ScreenChanged(const std::string& name) override { screens.push_back(name); }
  } sink;
  Zukiworks::Orrery::AnalyticsSink::SetInstance(&sink);
  OpenNewProgram();
  Zukiworks::Orrery::AnalyticsSink::SetInstance(nullptr);
  EXPECT_EQ(sink.screens, std::vector<std::string>{"workspace"});
}

INSTANTIATE_TEST_SUITE_P(Styles, FunctionWatchScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
