// The block editor's motor-setup window as a child uses it: a drive block's gear opens it, taps
// rewire the motors and flip reverse, the block drives with the new wiring, and the wiring comes
// back with the saved program. The blocks' buttons are big enough for a finger without making
// their blocks taller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchLook.h"
#include "blocks/editor/ScratchProject.h"
#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "link/Module.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "support/MotorSetupProbe.h"
#include "support/ScreenGeometry.h"

namespace blocks_test {
namespace {

using engine::GameObject;

class ScratchMotorSetupTest : public testsupport::WithMotorSetupWindow<EditorTest> {
protected:
  static GameObject* Gear(GameObject* block) { return block->FindDeep("TapArea"); }
  // The short side of an object on the screen, in millimetres.
  static float ShortSideMm(const GameObject* object) {
    const auto rect = testsupport::VisibleScreenRect(*object);
    return rect ? std::min(rect->width, rect->height) * 25.4f / engine::Screen::dpi() : 0;
  }
  // Runs the program; the drive all block's motor and direction masks and its speed.
  std::vector<int> RunDrive() {
    const std::size_t from = Sent();
    Tap("Start");
    EXPECT_TRUE(RunUntil([&] { return !Bodies(0xA6, from).empty(); }, 2));
    EXPECT_TRUE(RunUntil([] { return !Workspace()->running(); }, 3));
    Frames(4);
    const auto bodies = Bodies(0xA6, from);
    if (bodies.empty() || bodies[0].size() < 5) return {};
    const auto& b = bodies[0];
    return {b[1], b[2], static_cast<std::int16_t>(b[3] << 8 | b[4])};
  }
  static GameObject* FirstHitAt(engine::Vector2 screen) {
    engine::PointerEventData e;
    e.position = screen;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(e, hits);
    return hits.empty() ? nullptr : hits.front().object();
  }
  static ScratchBlock* DriveAll() {
    ScratchBlock* start = StartBlock();
    return start ? start->Next() : nullptr;
  }
};

TEST_P(ScratchMotorSetupTest, TheGearRewiresTheMotorsAndTheProgramKeepsIt) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Tap("NewProject");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }));
  Frames(4);
  ASSERT_NE(Window(), nullptr) << "the screen builds its motor-setup window";
  EXPECT_FALSE(Window()->window->activeInHierarchy());
  OpenCategory(1);
  DragOut("drive all", StartBlock()->gameObject());
  ASSERT_NE(DriveAll(), nullptr);
  ASSERT_EQ(DriveAll()->gameObject()->name(), "drive all");
  OpenCategory(1);  // closes the drawer again
  // The program comes out from under the watch panel: the workspace is pushed to the left.
  const float w = static_cast<float>(layout().width), h = static_cast<float>(layout().height);
  Drag(engine::Vector2{0.25f * w, 0.35f * h}, engine::Vector2{0.05f * w, 0.35f * h}, 12);
  Seconds(0.5);
  EXPECT_EQ(RunDrive(), (std::vector<int>{0x3, 0x2, 100})) << "the default wiring: motor 1 left, motor 2 right";

  Tap(Gear(DriveAll()->gameObject()));
  Seconds(0.3);
  ExpectOpenWithDefaultWiring("blocks-motor-setup");
  Rewire();
  CloseAfterGermanShot("blocks-motor-setup-de");
  EXPECT_EQ(RunDrive(), (std::vector<int>{0x3, 0x1, -100})) << "the new wiring, reversed";

  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return engine::Scene::FindObjectOfType<Zukiworks::Orrery::ProjectGrid>() != nullptr; }, 3));
  Seconds(0.5);
  auto* grid = engine::Scene::FindObjectOfType<Zukiworks::Orrery::ProjectGrid>();
  ASSERT_EQ(grid->cards().size(), 1u);
  Tap(grid->cards()[0]->view().open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && DriveAll() != nullptr; }));
  Frames(3);
  ExpectRewired();
  EXPECT_EQ(Lit(1), 'R') << "the window shows the loaded wiring";
  EXPECT_EQ(Lit(2), 'L');
  EXPECT_EQ(RunDrive(), (std::vector<int>{0x3, 0x1, -100})) << "the reopened program drives with its saved wiring";
}

// Every block button (the motion blocks' gear, the servo's zero, the scroll texts' rotate) takes
// a finger: at least 9 mm each way, over no other part of its row, in a block one row high.
TEST_P(ScratchMotorSetupTest, BlockButtonsAreFingerSizedInBlocksOfOneRow) {
  Open("scratch");
  Frames(3);
  for (const std::string kind : {"drive all", "turn body", "follow line", "set all motors", "turn", "scroll text", "scroll text display"}) {
    SCOPED_TRACE(kind);
    ScratchElement* block = MakeInContent(kind);
    ASSERT_NE(block, nullptr);
    // In the open, left of the watch panel and below the start block.
    block->transform().SetPosition({0.05f * static_cast<float>(layout().width), 0.35f * static_cast<float>(layout().height), 0});
    Frames(2);
    GameObject* gear = Gear(block->gameObject());
    ASSERT_NE(gear, nullptr);
    EXPECT_GE(ShortSideMm(gear), 9.0f);
    EXPECT_FLOAT_EQ(block->GetComponent<engine::RectTransform>()->rect().height, ScratchLook::RowHeight + 2) << "one row high";
    const auto g = testsupport::VisibleScreenRect(*gear);
    ASSERT_TRUE(g);
    EXPECT_TRUE(FirstHitAt(g->center()) && FirstHitAt(g->center())->IsChildOf(gear)) << "a tap at its centre reaches it";
    // The parts beside it in its row keep their own touches.
    GameObject* part = gear->parent();
    for (int i = 0; i < part->parent()->childCount(); ++i) {
      GameObject* other = part->parent()->child(i);
      const auto c = testsupport::VisibleScreenRect(*other);
      if (other == part || !other->activeInHierarchy() || !c) continue;
      EXPECT_TRUE(c->x >= g->xMax() - 0.5f || c->xMax() <= g->x + 0.5f) << testsupport::PathOf(*other) << " lies under the button";
    }
    if (kind == "turn body") Screenshot("blocks-button-turn-body");
    if (kind == "scroll text") Screenshot("blocks-button-scroll-text");
    engine::Destroy(block->gameObject());
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, ScratchMotorSetupTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
