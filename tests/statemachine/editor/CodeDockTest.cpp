// The dock's containers: one item per entry of a robot report, numbered items up to the kind's
// slot count, collapsible groups, and choosing a category switching the tools off.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "statemachine/editor/ActionGroup.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ElementContainer.h"
#include "statemachine/editor/History.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/TriggerIndexVisible.h"
#include "link/Module.h"
#include "support/FrameClock.h"
#include "ui/drag/ObjectCreator.h"

namespace {

// The smallest item the containers can work with, handed to them as their factory. ObjectCreator
// carries the element's index, and the Text on the child "Name" is where AddElement writes the
// label.
engine::GameObject* Item(engine::GameObject* parent) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>("Item", parent);
  o->AddComponent<ObjectCreator>();
  auto* name = engine::GameObject::CreateWith<engine::RectTransform>("Name", o);
  name->AddComponent<engine::Text>();
  return o;
}

// Lists the element indices in child order, which is the order on screen that the tests compare.
// Children without an ObjectCreator and those already marked for destruction are passed over,
// since a removed item can still hang under its parent for a while.
std::vector<int> Indices(engine::GameObject* container) {
  std::vector<int> out;
  for (int i = 0; i < container->childCount(); ++i)
    if (auto* c = container->child(i)->GetComponent<ObjectCreator>(); c && !c->gameObject()->IsDestroying()) out.push_back(c->elementIndex);
  return out;
}

TEST(CodeDock, AReportKeepsOneItemPerEntryInOrderAndDropsDuplicatesAndStrays) {
  testsupport::FrameClock clock;
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Sounds");
  auto* container = root->AddComponent<ElementContainer>();
  container->item = Item;
  // The items already there are out of order on purpose: the refresh has to sort them as well as
  // add and remove.
  for (int index : {5, 2, 2, 40}) Item(root)->GetComponent<ObjectCreator>()->elementIndex = index;  // a twin and a stray
  // Bit n of the report stands for entry n. Item 5 and one of the twins stay, 0 is made new, and
  // 40 goes because a single byte reaches only to entry 7.
  container->RefreshElements({0b00100101});  // entries 0, 2 and 5
  clock.Frames(1);
  EXPECT_EQ(Indices(root), (std::vector<int>{0, 2, 5}));
  // No bytes at all counts as a report with no entries, not as a missing report that leaves the
  // list alone.
  container->RefreshElements({});
  clock.Frames(1);
  EXPECT_TRUE(Indices(root).empty()) << "an empty report leaves no item";
}

TEST(CodeDock, NumberedItemsStopAtTheKindsSlotCount) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Motors");
  auto* add = root->AddComponent<AddElement>();
  add->container = root->ref();
  add->item = Item;
  add->elementName = "Motor";
  // Numbers run from startIndex and stop at limit, which is itself allowed: 1 and 2 are made, and
  // a third call, which would make 3, returns false and adds nothing.
  add->startIndex = 1;
  add->limit = 2;
  EXPECT_TRUE(add->AddNewElement());
  EXPECT_TRUE(add->AddNewElement());
  EXPECT_FALSE(add->AddNewElement());
  EXPECT_EQ(Indices(root), (std::vector<int>{1, 2}));
  EXPECT_EQ(root->child(1)->GetComponentInChildren<engine::Text>()->text(), "Motor 2");
}

TEST(CodeDock, AGroupAsWideAsItsContainerIsShutNotHalfOpen) {
  // The arguments are the present size, the shut size and the open size. With shut and open equal
  // in both directions there is nothing to measure, and the result is 0.
  EXPECT_EQ(ActionGroup::Progress({100, 50}, {100, 50}, {100, 50}), 0) << "no division by a zero span";
  // Measured by width where the widths differ: (150 - 100) / (200 - 100) = 0.5.
  EXPECT_EQ(ActionGroup::Progress({150, 50}, {100, 50}, {200, 50}), 0.5f);
  // With equal widths the height decides: (80 - 50) / (110 - 50) = 0.5.
  EXPECT_EQ(ActionGroup::Progress({100, 80}, {100, 50}, {100, 110}), 0.5f) << "a group as wide open as shut grows in height";
}

TEST(CodeDock, ChoosingACategorySwitchesTheToolsOffAndChoosingItAgainClosesTheDock) {
  testsupport::FrameClock clock;
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Dock");
  auto* session = root->AddComponent<CodeSession>();
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", root);
  auto* groups = engine::GameObject::CreateWith<engine::RectTransform>("Groups", panel);
  auto* marker = engine::GameObject::CreateWith<engine::RectTransform>("Marker", root)->AddComponent<engine::Image>();
  DockView view{.dock = panel->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                .container = groups->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                .hightlight = marker->ref<engine::Graphic>()};
  // A category and its group belong together by position, so both lists are filled in the same
  // pass and must stay equally long.
  for (int i = 0; i < 2; ++i) {
    view.categories.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Category", root)->AddComponent<engine::Image>()->ref<engine::Graphic>());
    view.groups.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Group", groups)->AddComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>());
  }
  auto* dock = root->AddComponent<Dock>(std::move(view));
  clock.Frames(1);
  // A tool is switched on first, so that the check below can see the dock take it away.
  session->Choose(CodeSession::Tool::Connect);
  dock->ToggleCategory(1);
  EXPECT_EQ(dock->SelectedCategory(), 1);
  EXPECT_TRUE(dock->dockVisible());
  // Asks only that Connect is no longer chosen, and leaves open which tool the session falls back
  // to.
  EXPECT_NE(session->tool(), CodeSession::Tool::Connect);
  dock->ToggleCategory(1);
  // -1 stands for no category chosen.
  EXPECT_EQ(dock->SelectedCategory(), -1);
  EXPECT_FALSE(dock->dockVisible());
  clock.Seconds(0.3);
}

}  // namespace

namespace {

TEST(CodeTileNumber, ShownOnlyWhileASecondModuleOfTheKindIsThere) {
  const std::uint64_t motor1 = Module::BitmaskForType(ModuleType::Motor, 0), motor2 = Module::BitmaskForType(ModuleType::Motor, 1);
  EXPECT_FALSE(TriggerIndexVisible::Needed(ModuleType::Motor, motor1));
  EXPECT_TRUE(TriggerIndexVisible::Needed(ModuleType::Motor, motor1 | motor2));
  // The second motor alone is enough: what counts is whether a module with index 1 is there, not
  // how many there are.
  EXPECT_TRUE(TriggerIndexVisible::Needed(ModuleType::Motor, motor2));
  // Motors say nothing about buttons; each kind looks only at its own bits of the mask.
  EXPECT_FALSE(TriggerIndexVisible::Needed(ModuleType::Button, motor1 | motor2));
}

}  // namespace

namespace {

TEST(CodeHistory, UndoAndRedoMoveACommandBetweenTheStacksAndTheEmptyHistoryDoesNothing) {
  // Moves a counter up and down, so its value shows how often the command was done and undone.
  struct Counted : History::Command {
    int* state;
    explicit Counted(int* s) : state(s) {}
    void Execute() override { ++*state; }
    void UnExecute() override { --*state; }
  };
  auto* history = engine::GameObject::Create("History")->AddComponent<History>();
  // The first value tells which event came (true for undo, false for redo), the second what it
  // reported.
  std::vector<std::pair<bool, bool>> events;
  history->onUndoAvailable = [&](bool on) { events.push_back({true, on}); };
  history->onRedoAvailable = [&](bool on) { events.push_back({false, on}); };
  history->Undo();
  history->Redo();
  EXPECT_TRUE(events.empty()) << "nothing to undo or redo: no event";
  // Starts at 1, as if the command had already been carried out. AddCommand only records it: were
  // it to execute the command too, the counter would be 2 and the undo would leave 1 instead of 0.
  int state = 1;
  history->AddCommand(std::make_unique<Counted>(&state));
  history->Undo();
  EXPECT_EQ(state, 0);
  history->Redo();
  EXPECT_EQ(state, 1);
  // After the redo the command is back on the undo side, and nothing is left to redo.
  EXPECT_TRUE(history->canUndo());
  EXPECT_FALSE(history->canRedo());
}

}  // namespace
