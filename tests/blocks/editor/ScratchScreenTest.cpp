// The block editor as a child uses it, in both layout styles, on the simulated robot: from the
// hub's block page "new", blocks dragged from the palette snap under the start block, a number
// edited on the keypad, a variable made, start runs the program on the robot, back saves, the
// card is there and reopens the program unchanged; the wheel zooms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchConnector.h"
#include "blocks/elements/ScratchFields.h"
#include "engine/ui/UiInput.h"
#include "link/Module.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using Zukiworks::Orrery::Card;
using Zukiworks::Orrery::ProjectGrid;

class ScratchScreenTest : public EditorTest {
protected:
  static Card* CardNamed(const std::string& name) {
    auto* grid = engine::Scene::FindObjectOfType<ProjectGrid>();
    if (!grid) return nullptr;
    for (Card* card : grid->cards())
      if (card->xml().name == name) return card;
    return nullptr;
  }
};

TEST_P(ScratchScreenTest, MakeRunSaveAndReopenAProgram) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.5);
  Screenshot("blocks-page");
  Tap("NewProject");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }));
  Frames(4);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr) << "a new program has its start block";
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Screenshot("editor-new");

  OpenCategory(1);
  EXPECT_EQ(Dock()->selectedCategory(), 1);
  Screenshot("editor-drawer");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  DragOut("set all motors", start->gameObject());
  ScratchBlock* motors = start->Next();
  ASSERT_NE(motors, nullptr) << "the block snapped under the start block";
  EXPECT_EQ(motors->gameObject()->name(), "set all motors");

  // The keypad: 5, 0, done.
  ScratchNumpad* speed = motors->GetElement<ScratchNumpad>("speed");
  ASSERT_NE(speed, nullptr);
  Tap(speed->label);
  ASSERT_TRUE(Find("Keypad")) << "a tap on the number opens the keypad";
  Tap("Key5");
  Tap("Key0");
  Screenshot("editor-keypad");
  EXPECT_EQ(speed->Value(), 50);
  Tap("KeyDone");
  Frames(2);
  EXPECT_FALSE(Find("Keypad"));

  // A variable: its entry comes first in the variables row, and "set number" shows up.
  OpenCategory(5);
  EXPECT_FALSE(Entry("set number")->activeSelf()) << "no number variable yet";
  Tap("CreateVariable");
  Tap("Name");
  Type("laps");
  Screenshot("editor-variable-dialog");
  Tap("Ok");
  Frames(3);
  EXPECT_TRUE(Workspace()->globalVariables().Contains("laps"));
  ASSERT_NE(Entry("variable laps"), nullptr);
  EXPECT_TRUE(Entry("set number")->activeSelf());
  Screenshot("editor-variable");

  // Start: the robot receives both motors at speed 50, then the stop sequence.
  const std::size_t before = Sent();
  ASSERT_TRUE(Find("Start")->GetComponent<engine::Button>()->interactable());
  Tap("Start");
  ASSERT_TRUE(RunUntil([&] { return Bodies(0x50, before).size() >= 2; }, 2));
  EXPECT_EQ(Bodies(0x50, before)[0], (std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(-50)})) << "motor 1 drives on the left";
  EXPECT_EQ(Bodies(0x50, before)[1], (std::vector<std::uint8_t>{1, 50}));
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 3));
  Frames(4);
  EXPECT_EQ(Bodies(0x30, before), (std::vector<std::vector<std::uint8_t>>{{0}}));

  // Zoom with the wheel over the workspace: out to the smallest scale, back to exactly full size.
  auto* content = Workspace()->content()->rectTransform<engine::RectTransform>();
  // Left of the program, where no block covers the background.
  MoveTo(CentreOf(Find("WorkspaceBackground")) + Vector2{-0.4f * static_cast<float>(layout().width), 0});
  for (int i = 0; i < 12; ++i) {
    engine::UiInput::MouseWheel({0, -1});
    Frames(1);
  }
  EXPECT_EQ(content->localScale().x, workspace::WorkspaceScaler::MaxScale);
  Screenshot("editor-zoomed-out");
  for (int i = 0; i < 12; ++i) {
    engine::UiInput::MouseWheel({0, 1});
    Frames(1);
  }
  EXPECT_EQ(content->localScale().x, workspace::WorkspaceScaler::MinScale);

  // Back saves; the card is on the block page and reopens the program as it was.
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return CardNamed("Project") != nullptr; }, 3));
  Seconds(0.5);
  Screenshot("blocks-page-card");
  Tap(CardNamed("Project")->view().open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
  Frames(3);
  ScratchBlock* again = StartBlock()->Next();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "set all motors");
  EXPECT_EQ(again->GetElement<ScratchNumpad>("speed")->Value(), 50);
  EXPECT_TRUE(Workspace()->globalVariables().Contains("laps"));
  EXPECT_NE(Entry("variable laps"), nullptr) << "a loaded variable has its palette entry";
}

TEST_P(ScratchScreenTest, ADropOnThePaletteDeletesTheBlock) {
  Open("scratch");
  Frames(3);
  OpenCategory(6);
  GameObject* entry = Entry("forever");
  ASSERT_TRUE(entry);
  const std::size_t blocks = Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size();
  // Out of the palette, then back over it: the bin shows, and the drop deletes.
  const Vector2 from = CentreOf(entry);
  Press(from);
  for (int i = 1; i <= 8; ++i) MoveTo(from + Vector2{0, 40.0f * i});
  ASSERT_TRUE(entry->GetComponent<ObjectCreator>()->inHand()) << "a mostly upward drag makes the block";
  for (int i = 7; i >= 0; --i) MoveTo(from + Vector2{0, 40.0f * i});
  EXPECT_TRUE(Find("TrashBin")) << "the bin shows while a block is over the palette";
  Screenshot("editor-bin");
  Release(from);
  Frames(3);
  EXPECT_FALSE(Find("TrashBin"));
  EXPECT_EQ(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size(), blocks);
}

INSTANTIATE_TEST_SUITE_P(Styles, ScratchScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
