// What the child sees of the block editor, in both layout styles and on a screen whose canvas is
// drawn smaller than its design size: every category has its picture and every palette entry
// shows its whole block in its own cell, readable, a function's call too once the program is
// reopened; the run marker stands beside the running block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "blocks/editor/ScratchFunctionDialog.h"
#include "blocks/elements/ScratchFunctionInput.h"
#include "blocks/catalogue/ScratchLook.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "link/Module.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "support/ScreenGeometry.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Rect;

// Every TEST_P in this file runs once per entry. The third style stands for a canvas scaled below
// its design size, where canvas units and screen pixels differ, so the checks here measure in
// screen pixels and not in the numbers of the layout.
constexpr testsupport::LayoutStyle kStyles[] = {testsupport::kTablet, testsupport::kPhone, {"tablet-scaled", 1536, 960, 256}};

// Bounds in screen pixels, whatever the canvas scale. An object outside a canvas is measured with
// a null camera. The object itself must exist and have a RectTransform, since both are used
// unchecked.
Rect ScreenRect(const GameObject* o) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*o->rectTransform<engine::RectTransform>(), canvas ? canvas->eventCamera() : nullptr);
}

// Slack widens the outer box on all four sides: with an outer range of 0 to 100 and a slack of 1,
// an inner range of -1 to 101 still passes. Touching edges count as inside.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack && inner.yMin() >= outer.yMin() - slack &&
         inner.yMax() <= outer.yMax() + slack;
}

class EditorLookScreenTest : public EditorTest {
protected:
  // An entry holds its block picture as a direct child bearing the entry's own name. The result is
  // that child's local scale, or 0 when there is none; the entry must exist.
  static float PictureScaleOf(const std::string& kind) {
    GameObject* entry = Entry(kind);
    for (int i = 0; i < entry->transform().childCount(); ++i)
      if (GameObject* c = entry->transform().GetChild(i)->gameObject(); c->name() == kind) return c->transform().localScale().x;
    return 0;
  }
  // An inch is 25.4 mm, so a screen of 254 dpi gives 10 pixels per millimetre. Sizes that matter
  // to the eye are compared in millimetres and therefore hold at every density.
  float PixelsPerMm() const { return layout().dpi / 25.4f; }
};

TEST_P(EditorLookScreenTest, EveryCategoryHasItsPictureAndEveryEntryShowsItsWholeBlockReadably) {
  // One mask collects index 0 and index 1 of each listed module type, and it is connected before
  // the screen opens, so the palette is looked at with a well equipped robot.
  std::uint64_t modules = 0;
  for (ModuleType type : {ModuleType::Motor, ModuleType::Servo, ModuleType::LedRgb, ModuleType::LedMatrix, ModuleType::LedDisplay,
                          ModuleType::Button, ModuleType::Lightsensor, ModuleType::Ultrasonic, ModuleType::Linetracker, ModuleType::Accelerometer})
    modules |= Module::BitmaskForType(type, 0) | Module::BitmaskForType(type, 1);
  Connect(modules);
  Open("scratch");
  Frames(3);
  for (int category = 0; category < ScratchDock::Categories; ++category) {
    SCOPED_TRACE("category " + std::to_string(category));
    GameObject* button = Find("Category" + std::to_string(category));
    ASSERT_NE(button, nullptr);
    GameObject* icon = button->FindDeep("Icon");
    // The pointer is tested before it is used, so a missing icon fails the test instead of
    // crashing it.
    ASSERT_TRUE(icon && icon->activeInHierarchy()) << "a picture on the category button";
    EXPECT_TRUE(icon->GetComponent<engine::Image>()->sprite()) << "the picture is drawn";
    // This call toggles: a second one on the same category shuts its drawer, which the function
    // test uses. Here the category changes on each turn, so each call opens one.
    OpenCategory(category);
    const Rect drawer = ScreenRect(Find("DrawerBackground"));
    std::vector<Rect> cells;
    GameObject* row = Dock()->row(category);
    for (int i = 0; i < row->transform().childCount(); ++i) {
      GameObject* cell = row->transform().GetChild(i)->gameObject();
      // Children that are hidden or have no ObjectCreator take no part in the layout checks.
      if (!cell->activeInHierarchy() || !cell->GetComponent<ObjectCreator>()) continue;
      SCOPED_TRACE(cell->name());
      const Rect box = ScreenRect(cell);
      // The drawer is compared in height alone, with half a pixel for rounding; a cell beyond its
      // left or right edge is no failure.
      EXPECT_GE(box.yMin(), drawer.yMin() - 0.5f) << "the cell stands in the open drawer";
      EXPECT_LE(box.yMax(), drawer.yMax() + 0.5f);
      // Each new cell is held against all earlier ones, so every pair is compared once: four cells
      // make six comparisons.
      for (const Rect& other : cells) EXPECT_FALSE(box.Overlaps(other)) << "cells do not overlap " << box.x << " " << box.width << " / " << other.x << " " << other.width;
      cells.push_back(box);
      // The whole block inside its cell: every part it draws, arms and their feet too.
      for (engine::Image* image : cell->GetComponentsInChildren<engine::Image>()) {
        // An image with alpha 0 draws nothing and may reach past the cell. The background is left
        // out by its object name, so renaming that object would bring it into this check.
        if (image->color().a > 0 && image->gameObject()->name() != "Background") {
          EXPECT_TRUE(Inside(ScreenRect(image->gameObject()), box, 1)) << testsupport::PathOf(*image->gameObject()) << " is cut off: " << ScreenRect(image->gameObject()).x << "," << ScreenRect(image->gameObject()).y << " " << ScreenRect(image->gameObject()).width << "x" << ScreenRect(image->gameObject()).height << " in " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
      }
      for (engine::Text* text : cell->GetComponentsInChildren<engine::Text>()) {
        // Font size times the accumulated scale gives pixels, and the division gives millimetres.
        // At 10 pixels per millimetre a size of 30 at scale 0.75 is 2.25 mm and passes; at scale
        // 0.7 it is 2.1 mm and fails.
        EXPECT_GE(static_cast<float>(text->fontSize()) * std::abs(text->transform().lossyScale().y) / PixelsPerMm(), 2.2f)
            << "\"" << text->text() << "\" is too small to read";
      }
    }
    // Without this a drawer with no entries would pass, because the loop above would have nothing
    // to check.
    if (category != 4 && category != 5) {
      EXPECT_FALSE(cells.empty());  // functions and variables start empty
    }
    if (category == 6) Screenshot("palette-flow");
  }
}

// A function made in one visit has its call entry made again when the program is opened, while
// its drawer is closed: the call's body still reaches past its number field, whole.
TEST_P(EditorLookScreenTest, AFunctionCallEntryIsDrawnWholeAfterTheProgramIsReopened) {
  Open("scratch");
  Frames(3);
  OpenCategory(4);
  Tap("CreateFunction");
  Frames(2);
  Tap("AddNumber");
  Frames(2);
  auto* dialog = engine::Scene::FindObjectOfType<ScratchCreateFunction>(true);
  // The number just added is the second input. The name typed into it, "speed", is also the object
  // name by which its field is found on the reopened call.
  ASSERT_EQ(dialog->inputs().size(), 2u);
  Tap(dialog->inputs()[1].Get()->gameObject()->FindDeep("Field"));
  Type("speed");
  Tap("Ok");
  Frames(3);
  ASSERT_NE(Entry("function call function 1"), nullptr);
  OpenCategory(4);  // closed
  Tap("Back");
  // The grid is looked up afresh on each call, since it appears some time after the tap on Back;
  // until then the lookup gives null and the wait goes on.
  const auto grid = [] { return engine::Scene::FindObjectOfType<Zukiworks::Orrery::ProjectGrid>(); };
  ASSERT_TRUE(RunUntil([&] { return grid() && !grid()->cards().empty(); }, 3));
  Seconds(0.5);
  Tap(grid()->cards()[0]->view().open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
  Frames(3);
  OpenCategory(4);
  GameObject* entry = Entry("function call function 1");
  ASSERT_TRUE(entry && entry->activeInHierarchy()) << "the call is in the drawer again";
  GameObject* picture = nullptr;
  for (int i = 0; i < entry->transform().childCount(); ++i)
    if (GameObject* c = entry->transform().GetChild(i)->gameObject(); c->name() == entry->name()) picture = c;
  ASSERT_NE(picture, nullptr);
  const Rect body = ScreenRect(picture);
  GameObject* field = picture->FindDeep("speed");
  ASSERT_NE(field, nullptr) << "the call has its number field";
  // The margin is half a millimetre: at 10 pixels per millimetre the body must end at least 5
  // pixels to the right of the field.
  EXPECT_GE(body.xMax(), ScreenRect(field).xMax() + 0.5f * PixelsPerMm()) << "the body ends inside its number field";
  const Rect title = ScreenRect(picture->FindDeep("row 0"));
  EXPECT_GE(body.xMax(), title.xMax() - 1) << "the body is as wide as its row";
  // The one-row "wait" entry is the yardstick. A call that fits its cell by being shrunk would
  // pass the width checks above but not this one.
  EXPECT_FLOAT_EQ(picture->transform().localScale().x, PictureScaleOf("wait")) << "drawn smaller than a block of one row";
  Screenshot("palette-function-reopened");
}

TEST_P(EditorLookScreenTest, TheRunMarkerStandsBesideTheRunningBlock) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  Open("scratch");
  Frames(3);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  // A block that runs for a second under the start block (carrying it there is another test's).
  auto* wait = MakeInContent("wait")->GetComponent<ScratchBlock>();
  ASSERT_NE(wait, nullptr);
  start->MainConnector()->Connect(wait);
  Frames(2);
  Tap("Start");
  // Half a second falls inside the wait block's run, so the program is still on that block when
  // the marker is measured.
  Seconds(0.5);
  ASSERT_TRUE(Workspace()->running());
  GameObject* marker = Find("RunMarker");
  ASSERT_NE(marker, nullptr);
  // Unlike ScreenRect, which gives bounds whether or not anything shows, this result is empty when
  // no part of the marker is visible.
  const auto shown = testsupport::VisibleScreenRect(*marker);
  ASSERT_TRUE(shown.has_value()) << "the marker is on the screen";
  EXPECT_GE(shown->height / PixelsPerMm(), 4.0f) << "large enough to see";
  const Rect block = ScreenRect(wait->gameObject());
  EXPECT_LE(shown->xMax(), block.xMin() + 1) << "left of the running block";
  // Together with the line above this leaves a narrow band: for a marker 40 pixels wide and a
  // block starting at 300, the marker's right edge must lie between 260 and 301.
  EXPECT_GE(shown->xMax(), block.xMin() - shown->width) << "right beside it";
  EXPECT_GT(shown->center().y, block.yMin()) << "at the height of its first row";
  EXPECT_LT(shown->center().y, block.yMax());
  Screenshot("run-marker");
}

// Googletest takes letters, digits and underscores in test name suffixes, so the hyphen of
// "tablet-scaled" cannot go in as it stands; LayoutStyleName supplies the suffix.
INSTANTIATE_TEST_SUITE_P(Styles, EditorLookScreenTest, ::testing::ValuesIn(kStyles), testsupport::LayoutStyleName);

}  // namespace
}  // namespace blocks_test
