// A program read from its file is laid out once, after its parts are set and its stacks joined;
// a block built by hand in the editor is laid out at every step. Both must draw the same: the
// same blocks, built by hand on an open editor and then opened from the file they save, give the
// same picture, pixel for pixel, in both layout styles. The blocks carry what their layout
// depends on: a picture field, drop-downs and a number, reporters plugged into reporters, a loop
// with a block inside, and a loose reporter. A wide stack opens clear of the watch panel, and a
// block wider than the room beside the panel runs with its left end and its marker in sight.
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/render/Bitmap.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "support/ScreenGeometry.h"

namespace blocks_test {
namespace {

// What of `o` shows on the screen (empty when nothing does).
engine::Rect rectOf(const engine::GameObject* o) { return testsupport::VisibleScreenRect(*o).value_or(engine::Rect{}); }
engine::Rect worldOf(const engine::GameObject* o) { return testsupport::WorldRect(*o); }

class OpenedProgramLookTest : public EditorTest {
protected:
  static ScratchElement* Made(const std::string& kind, engine::Vector2 at) {
    ScratchElement* e = MakeInContent(kind);
    EXPECT_NE(e, nullptr) << kind;
    if (e) e->gameObject()->transform().SetLocalPosition({at.x, at.y, 0});
    return e;
  }
  static void Hang(ScratchElement* above, ScratchElement* below, int connector = 0) {
    static_cast<ScratchBlock*>(above)->connectors[static_cast<std::size_t>(connector)]->Connect(static_cast<ScratchBlock*>(below));
  }
  // The workspace slid left of where the new program lay, so that the blocks stand clear of the
  // watch panel: the same place however the editor placed the program it opened.
  void ShowAll() {
    Workspace()->content()->transform().SetLocalPosition(home_ + engine::Vector3{-240, 90, 0});
    Frames(1);
  }
  engine::Vector3 home_;
  static void Plug(ScratchElement* into, const std::string& slot, ScratchElement* reporter) {
    auto* s = into->GetElement<ScratchVariableConnector>(slot);
    ASSERT_NE(s, nullptr) << slot;
    s->Connect(static_cast<ScratchVariable*>(reporter));
  }
};

TEST_P(OpenedProgramLookTest, AProgramOpenedFromItsFileDrawsAsItWasBuilt) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::LedMatrix, 0) | Module::BitmaskForType(ModuleType::LedMatrix, 1) |
          Module::BitmaskForType(ModuleType::LedRgb, 0));
  Open("scratch");
  Frames(2);
  ScratchBlock* start = nullptr;
  for (ScratchBlock* b : Workspace()->content()->GetComponentsInChildren<ScratchBlock>())
    if (b->startBlock) start = b;
  ASSERT_NE(start, nullptr);
  home_ = Workspace()->content()->transform().localPosition();

  // Built by hand, each step laid out as it happens.
  ScratchElement* image = Made("show image", {0, -200});
  ASSERT_NE(image, nullptr);
  image->GetElement<ScratchPopdown>("index")->Select(1);
  auto* matrix = image->GetElement<ScratchMatrix>("matrix");
  ASSERT_NE(matrix, nullptr);
  for (int i = 0; i < 8; ++i) matrix->icon.Set(i, i, true);
  matrix->RefreshPicture();
  Hang(start, image);
  ScratchElement* drive = Made("drive", {0, -400});
  drive->GetElement<ScratchNumpad>("distance")->SetValue(125.5f);
  Hang(image, drive);
  ScratchElement* sum = Made("add", {0, -600});
  ScratchElement* inner = Made("add", {0, -700});
  Plug(inner, "left", Made("multiply", {0, -800}));
  Plug(sum, "right", inner);
  Plug(drive, "distance", sum);
  ScratchElement* loop = Made("forever", {0, -180});
  ScratchElement* led = Made("set led", {0, -500});
  Hang(loop, led, 1);
  Made("subtract", {450, -190});
  Frames(3);
  ShowAll();
  const std::optional<engine::Bitmap> built = Screenshot("program-built");
  ASSERT_TRUE(built && !built->empty());

  // Saved, and opened again from the file.
  handover::scratchProject.Set(Workspace()->Capture());
  Open("scratch");
  Frames(3);
  ShowAll();
  const std::optional<engine::Bitmap> opened = Screenshot("program-opened");
  ASSERT_TRUE(opened && !opened->empty());

  ASSERT_EQ(built->width, opened->width);
  ASSERT_EQ(built->height, opened->height);
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < built->height; ++y)
    for (int x = 0; x < built->width; ++x) {
      const auto a = built->At(x, y), b = opened->At(x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
        if (differ++ == 0) firstX = x, firstY = y;
      }
    }
  EXPECT_EQ(differ, 0) << "pixels differ, the first at " << firstX << "," << firstY;
}

// A wide stack opened from its file stands clear of the watch panel: the workspace places it in
// the part the child sees, or, where it is wider than that part, with its left edge in sight.
TEST_P(OpenedProgramLookTest, AWideStackOpensClearOfTheWatchPanel) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  Open("scratch");
  Frames(2);
  ScratchBlock* start = nullptr;
  for (ScratchBlock* b : Workspace()->content()->GetComponentsInChildren<ScratchBlock>())
    if (b->startBlock) start = b;
  ASSERT_NE(start, nullptr);
  ScratchElement* drive = Made("drive", {0, -200});
  Hang(start, drive);
  ScratchElement* sum = Made("add", {0, -400});
  Plug(drive, "distance", sum);
  ScratchElement* inner = Made("add", {0, -500});
  Plug(sum, "left", inner);
  Plug(inner, "right", Made("multiply", {0, -600}));
  Plug(sum, "right", Made("multiply", {0, -700}));
  Frames(3);
  const engine::Rect panel = rectOf(Find("WatchPanel"));
  ASSERT_GT(worldOf(drive->gameObject()).xMax(), panel.xMin()) << "the stack reaches under the panel where it was built";

  handover::scratchProject.Set(Workspace()->Capture());
  Open("scratch");
  Frames(3);
  const engine::Rect area = rectOf(Find("WorkspaceBackground"));
  ScratchBlock* opened = nullptr;
  for (ScratchBlock* b : Workspace()->content()->GetComponentsInChildren<ScratchBlock>())
    if (b->gameObject()->name() == "drive") opened = b;
  ASSERT_NE(opened, nullptr);
  const engine::Rect wide = worldOf(opened->gameObject());
  const float mm = layout().dpi / 25.4f;
  if (wide.width <= panel.xMin() - area.xMin() - 2 * mm) {
    EXPECT_LE(wide.xMax(), panel.xMin()) << "the stack stands left of the panel";
  } else {
    EXPECT_LE(wide.xMin(), area.xMin() + 3 * mm + 1) << "wider than the room: its left edge at the workspace's";
  }
  EXPECT_GE(wide.xMin(), area.xMin()) << "and inside the workspace";
  const engine::Rect top = worldOf(StartBlock()->gameObject());
  EXPECT_GE(top.xMin(), area.xMin());
  EXPECT_LE(top.yMax(), area.yMax()) << "the start block in sight";
  Screenshot("wide-stack-opened");
}

// A wait whose time is a sum of sums, wider than the part of the workspace beside the watch panel:
// once Start runs it, the workspace slides it so that its left end, where it begins, stands in
// that part with the run marker beside it, not centred with the marker off the screen's edge.
TEST_P(OpenedProgramLookTest, ABlockWiderThanTheRoomRunsWithItsStartAndMarkerInSight) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  Open("scratch");
  Frames(2);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  ScratchElement* wait = Made("wait", {0, -200});
  Hang(start, wait);
  ScratchElement* sum = Made("add", {0, -400});
  Plug(wait, "time", sum);
  ScratchElement* reporter = sum;
  for (int i = 0; i < 4; ++i) {
    ScratchElement* inner = Made("add", {0, -500.0f - 100.0f * static_cast<float>(i)});
    Plug(reporter, "left", inner);
    Plug(reporter, "right", Made("multiply", {0, -900.0f - 100.0f * static_cast<float>(i)}));
    reporter = inner;
  }
  reporter->GetElement<ScratchNumpad>("left")->SetValue(3);
  Frames(3);
  const engine::Rect panel = rectOf(Find("WatchPanel"));
  const engine::Rect area = rectOf(Find("WorkspaceBackground"));
  ASSERT_GT(worldOf(wait->gameObject()).width, panel.xMin() - area.xMin()) << "the block is wider than the room beside the panel";

  Tap("Start");
  Seconds(1.5);
  ASSERT_TRUE(Workspace()->running()) << "the wait still runs";
  const engine::Rect running = worldOf(wait->gameObject());
  const float mm = layout().dpi / 25.4f;
  EXPECT_GE(running.xMin(), area.xMin()) << "the running block begins inside the workspace";
  EXPECT_LE(running.xMin(), area.xMin() + 12 * mm) << "its left end near the workspace's, where the child reads it";
  const auto marker = testsupport::VisibleScreenRect(*Find("RunMarker"));
  ASSERT_TRUE(marker.has_value()) << "its marker is in sight";
  EXPECT_GE(marker->xMin(), area.xMin()) << "the whole marker";
  EXPECT_LE(marker->xMax(), panel.xMin()) << "clear of the panel";
  Screenshot("wide-block-runs");
  Tap("Stop");
  Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Styles, OpenedProgramLookTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
