// A block the child hangs under a stack that stands beside the watch panel glides out from under
// the panel at once (the glide begins in the frame after the drop) until the whole block stands in
// the part of the workspace the child sees; a pan the child makes afterwards stays as the child
// left it. A condition plugged into an `if` beside the panel widens the `if`'s row under the panel:
// that row glides out the same way.
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "blocks/catalogue/BlockKinds.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "link/Module.h"
#include "support/ScreenGeometry.h"

namespace blocks_test {
namespace {

engine::Rect rectOf(const engine::GameObject* o) { return testsupport::VisibleScreenRect(*o).value_or(engine::Rect{}); }
engine::Rect worldOf(const engine::GameObject* o) { return testsupport::WorldRect(*o); }

class DroppedBlockInViewTest : public EditorTest {};

TEST_P(DroppedBlockInViewTest, ABlockHungBesideTheWatchPanelGlidesIntoSightAtOnce) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  Open("scratch");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
  Frames(3);
  const engine::Rect panel = rectOf(Find("WatchPanel"));
  const engine::Rect area = rectOf(Find("WorkspaceBackground"));
  const float mm = layout().dpi / 25.4f;
  // The child has put the start block just left of the panel.
  ScratchBlock* start = StartBlock();
  const engine::Rect s = worldOf(start->gameObject());
  Drag(start->gameObject(), {panel.xMin() - 6 * mm - s.xMax(), 0});
  Frames(3);
  ASSERT_LE(worldOf(start->gameObject()).xMax(), panel.xMin()) << "the start block stands clear of the panel";

  OpenCategory(1);
  DragOut("drive", start->gameObject());  // releases, then three frames
  ScratchBlock* drive = start->Next();
  ASSERT_NE(drive, nullptr) << "the drive block hangs under the start block";
  const engine::Rect dropped = worldOf(drive->gameObject());
  ASSERT_GT(dropped.xMax(), panel.xMin()) << "the block reaches under the panel where it was hung (as wide as it is)";
  Frames(3);
  EXPECT_LT(worldOf(drive->gameObject()).xMax(), dropped.xMax() - 0.5f) << "the glide began at once";
  Seconds(2);
  const engine::Rect shown = worldOf(drive->gameObject());
  EXPECT_LE(shown.xMax(), panel.xMin()) << "the block's right end is out from under the panel";
  EXPECT_GE(shown.xMin(), area.xMin()) << "and its left end in the workspace";
  Screenshot("dropped-block-in-sight");

  // The child pans the program back under the panel: it stays there.
  const engine::Rect before = worldOf(drive->gameObject());
  Drag(engine::Vector2{area.xMin() + 10 * mm, area.yMax() - 8 * mm}, engine::Vector2{area.xMin() + 40 * mm, area.yMax() - 8 * mm}, 10);
  Seconds(1);
  const engine::Rect panned = worldOf(drive->gameObject());
  EXPECT_GT(panned.xMin(), before.xMin() + 20 * mm) << "the pan moved the program";
  Seconds(1);
  EXPECT_NEAR(worldOf(drive->gameObject()).xMin(), panned.xMin(), 0.5f) << "no glide undoes the child's pan";
}

TEST_P(DroppedBlockInViewTest, AConditionThatWidensAnIfUnderTheWatchPanelBringsItsRowIntoSight) {
  Connect(Module::BitmaskForType(ModuleType::Button, 0));
  Open("scratch");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
  Frames(3);
  const engine::Rect panel = rectOf(Find("WatchPanel"));
  const float mm = layout().dpi / 25.4f;
  const engine::Rect area = rectOf(Find("WorkspaceBackground"));
  // The child has put the start block at the top, just left of the panel: the drawer opens below.
  ScratchBlock* start = StartBlock();
  const engine::Rect s = worldOf(start->gameObject());
  Drag(start->gameObject(), {panel.xMin() - 6 * mm - s.xMax(), area.yMax() - 2 * mm - s.yMax()});
  Frames(3);
  OpenCategory(static_cast<int>(BlockCategory::Flow));
  DragOut("if", start->gameObject());
  ScratchBlock* branch = start->Next();
  ASSERT_NE(branch, nullptr) << "the if hangs under the start block";
  Seconds(2);
  // The child moves the stack so that the if's right end stands just left of the panel.
  Drag(start->gameObject(), {panel.xMin() - 4 * mm - worldOf(branch->gameObject()).xMax(), 0});
  Seconds(1);
  ASSERT_LE(worldOf(branch->gameObject()).xMax(), panel.xMin()) << "the if stands clear of the panel";

  OpenCategory(static_cast<int>(BlockCategory::Sensing));
  auto* condition = branch->GetElement<ScratchVariableConnector>("condition");
  ASSERT_NE(condition, nullptr);
  PlugOut("button", condition->gameObject());  // releases, then three frames
  ASSERT_NE(condition->variable(), nullptr) << "the condition is plugged in";
  const engine::Rect widened = worldOf(branch->gameObject());
  ASSERT_GT(widened.xMax(), panel.xMin() + 5 * mm) << "the plugged condition pushed the if's row under the panel";
  Seconds(2);
  const engine::Rect shown = worldOf(branch->gameObject());
  EXPECT_LE(shown.xMax(), panel.xMin()) << "the row's right end (its \"then\") is out from under the panel";
  EXPECT_GE(shown.xMin(), area.xMin()) << "and its left end in the workspace";
  Screenshot("plugged-condition-in-sight");
}

INSTANTIATE_TEST_SUITE_P(Styles, DroppedBlockInViewTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
