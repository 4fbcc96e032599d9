/*
 * Drives the LED painter and the strip of matrix thumbnails on a test canvas with simulated taps,
 * drags and long presses. The painter tests turn rows and columns into screen points and check the
 * matrix and pixel images that result. The strip tests build thumbnails from a template and record
 * selection and removal events in one log, so that their order can be checked too. Removal takes
 * effect in the indices at once while the thumbnail still shrinks on screen, which is why some
 * tests wait 0.3 seconds before they look at what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/WidgetKit.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/matrix/FlowMatrixSelector.h"
#include "ui/matrix/LedScreenCode.h"

namespace {

class LedMatrixTest : public uitest::WidgetTest {
protected:
  // An 8 x 8 painter of 36-unit pixels centred on the canvas.
  LedScreenCode* Painter(int corner = 1) {
    auto* body = Box("Painter", canvasObject, {0, 0}, {288, 288});
    // Inactive while the fields are set, so that the painter wakes with this corner and pixel size
    // instead of its defaults.
    body->gameObject()->SetActive(false);
    auto* p = body->gameObject()->AddComponent<LedScreenCode>();
    p->corner = corner;
    p->realSize = 30;
    body->gameObject()->SetActive(true);
    Step();
    return p;
  }
  // The canvas centre is at (400, 300) and the painter reaches 144 units to each side. Every cell
  // adds 36 and 18 leads to its middle, so cell (0, 0) is at (274, 174) and higher rows lie
  // further up.
  static engine::Vector2 Cell(int row, int column) {
    return {400 - 144 + 36 * static_cast<float>(column) + 18, 300 - 144 + 36 * static_cast<float>(row) + 18};
  }
};

// A strip whose thumbnails carry a small painter, a button, a long press and the delete item.
class SelectorTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    // Has to run first, since the strip is built on the canvas object it provides.
    WidgetTest::SetUp();
    auto* strip = Box("Strip", canvasObject, {0, 0}, {600, 100});
    // The selector must not wake before its container, add tile and template are set.
    strip->gameObject()->SetActive(false);
    auto* content = Box("Content", strip->gameObject(), {0, 0}, {600, 100});
    auto* addTile = Box("Add", content->gameObject(), {0, 0}, {80, 80});
    selector = strip->gameObject()->AddComponent<FlowMatrixSelector>();
    selector->container = content;
    selector->add = addTile;
    // Run for every thumbnail added. The selector works with the components put on here, so a
    // thumbnail lacking one of them would not behave as the tests expect.
    selector->screenTemplate = [](engine::GameObject* parent) {
      auto* o = engine::GameObject::CreateWith<engine::RectTransform>("Thumb", parent);
      engine::RectOf(o)->SetSizeDelta({80, 80});
      o->AddComponent<engine::Image>();
      auto* painter = o->AddComponent<LedScreenCode>();
      painter->pixelSize = 8;
      o->AddComponent<engine::Button>();
      o->AddComponent<LongPressEventTrigger>();
      auto* item = o->AddComponent<FlowMatrixSelectorItem>();
      auto* cross = engine::GameObject::CreateWith<engine::RectTransform>("Cross", o);
      // Hidden at first; a long press on the strip brings it up.
      cross->SetActive(false);
      item->cross = engine::RectOf(cross);
      return o;
    };
    strip->gameObject()->SetActive(true);
    // Both events write to the same log, which shows their order. The subscriptions are members so
    // that they last for the whole test.
    selected = selector->onScreenSelected.Subscribe([this](int i) { log.push_back("selected " + std::to_string(i)); });
    killed = selector->onScreenKilled.Subscribe([this](int i) { log.push_back("killed " + std::to_string(i)); });
    Step();
  }
  // Gives the strip from first to last child as screen indices, with the name for a child that has
  // no painter. Children being destroyed are left out, and a painter the selector no longer counts
  // would read "-1".
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    auto* c = selector->container->gameObject();
    for (int i = 0; i < c->childCount(); ++i) {
      auto* child = c->child(i);
      if (child->IsDestroying()) continue;
      auto* painter = child->GetComponent<LedScreenCode>();
      int index = -1;
      for (int k = 0; k < selector->screenCount(); ++k)
        if (selector->Screen(k) == painter) index = k;
      names.push_back(painter ? std::to_string(index) : child->name());
    }
    return names;
  }
  // Looks up by the current index. Removing a thumbnail moves the later ones down, so the same
  // number may then mean another one.
  FlowMatrixSelectorItem* Item(int index) const { return selector->Screen(index)->gameObject()->GetComponent<FlowMatrixSelectorItem>(); }
  FlowMatrixSelector* selector = nullptr;
  std::vector<std::string> log;
  engine::Subscription selected, killed;
};

}  // namespace

TEST_F(LedMatrixTest, CornerCutLeavesSixtyPixelsButCornersStillPaint) {
  auto* p = Painter();
  EXPECT_EQ(p->pixelCount(), 60);
  EXPECT_FALSE(p->HasPixel(0, 0));
  int changes = 0;
  auto sub = p->onValueChanged.Subscribe([&](BoolGrid&) { ++changes; });
  // The corner has no pixel object, yet a tap there still sets its cell and raises the event.
  Tap(Cell(0, 0));
  EXPECT_TRUE(p->matrix().Get(0, 0));
  EXPECT_EQ(changes, 1);
  // Corner 2 takes three pixels off each corner and leaves 52, where corner 1 takes one off each.
  EXPECT_EQ(Painter(2)->pixelCount(), 64 - 4 * 3);
  EXPECT_EQ(Painter(0)->pixelCount(), 64);
}

TEST_F(LedMatrixTest, DragPaintsTheStateOfTheFirstTouch) {
  auto* p = Painter();
  BoolGrid lit(8, 8);
  lit.Set(3, 2, true);
  lit.Set(3, 4, true);
  int changes = 0;
  auto sub = p->onValueChanged.Subscribe([&](BoolGrid&) { ++changes; });
  p->SetMatrix(lit);
  EXPECT_EQ(changes, 0);  // SetMatrix is silent
  EXPECT_TRUE(p->matrix().Get(3, 4));
  // The first cell decides for the whole stroke: cells are not toggled one by one, so the unlit
  // (3, 3) and (3, 5) stay dark while (3, 4) goes out.
  MouseDown(Cell(3, 2));  // a lit pixel: the brush clears
  for (int c = 3; c <= 5; ++c) MouseMove(Cell(3, c));
  MouseUp(Cell(3, 5));
  for (int c = 2; c <= 5; ++c) EXPECT_FALSE(p->matrix().Get(3, c)) << c;
  MouseDown(Cell(5, 1));  // an unlit pixel: the brush lights
  MouseMove(Cell(5, 2));
  MouseUp(Cell(5, 2));
  EXPECT_TRUE(p->matrix().Get(5, 1));
  EXPECT_TRUE(p->matrix().Get(5, 2));
  // The image has to follow the matrix, not just the stored cell.
  EXPECT_EQ(p->PixelImage(5, 1)->sprite(), p->spriteOn);
}

TEST_F(SelectorTest, NewestThumbnailStandsRightAfterTheAddTile) {
  for (int i = 0; i < 3; ++i) selector->UserAddScreen();
  // Indices count in order of creation, but each new thumbnail is put in front of the older ones,
  // so the strip reads backwards.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Add", "2", "1", "0"}));
  EXPECT_EQ(selector->Selected(), 2);
  EXPECT_TRUE(selector->Screen(2)->gameObject()->GetComponent<engine::Graphic>()->color() == selector->color());
  EXPECT_TRUE(selector->Screen(0)->gameObject()->GetComponent<engine::Graphic>()->color() == FlowMatrixSelector::grey);
  selector->Screen(0)->gameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(selector->Selected(), 0);
}

TEST_F(SelectorTest, RemovalKeepsAValidSelection) {
  for (int i = 0; i < 3; ++i) selector->UserAddScreen();
  log.clear();
  Item(0)->Kill();  // below the selected one
  // The selected thumbnail itself stays the same; its index drops from 2 to 1 because one below it
  // went. Hence no "selected" entry in the log.
  EXPECT_EQ(selector->Selected(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"killed 0"}));
  log.clear();
  Item(1)->Kill();  // the selected last one: the new last is selected
  // The removal is announced before the new selection, so a listener can drop its own entry first.
  EXPECT_EQ(log, (std::vector<std::string>{"killed 1", "selected 0"}));
  EXPECT_EQ(selector->Selected(), 0);
  log.clear();
  engine::LogCapture capture;
  Item(0)->Kill();  // the only one stays
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(selector->screenCount(), 1);
  EXPECT_TRUE(capture.Contains("FlowMatrixSelector: the last thumbnail stays"));
  Seconds(0.3);
  // After the time a removal takes, the refused thumbnail is still there.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Add", "0"}));
}

TEST_F(SelectorTest, AThumbnailBeingDeletedTakesNoMoreTaps) {
  selector->UserAddScreen();
  selector->UserAddScreen();
  // Fetched before the removal, because afterwards index 0 is the surviving thumbnail.
  auto* doomed = selector->Screen(0);
  auto* button = doomed->gameObject()->GetComponent<engine::Button>();
  Item(0)->Kill();
  log.clear();
  button->Press();  // still on screen while it shrinks
  // A second Kill on the same thumbnail must not remove its neighbour or raise another event.
  doomed->gameObject()->GetComponent<FlowMatrixSelectorItem>()->Kill();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(selector->Selected(), 0);
  Seconds(0.3);
  EXPECT_EQ(selector->screenCount(), 1);
}

TEST_F(SelectorTest, LongPressOffersCrossesOnlyForDeletableThumbnails) {
  // The second argument says whether the thumbnail may be deleted.
  selector->AddScreen(nullptr, false);
  selector->AddScreen(nullptr, true);
  selector->SelectScreen(0);
  Step();
  engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, selector->Screen(0)->transform().position());
  MouseDown(at);
  // Held for longer than a long press needs before the button is released.
  Seconds(1.1);
  MouseUp(at);
  EXPECT_FALSE(Item(0)->cross->gameObject()->activeSelf());
  EXPECT_TRUE(Item(1)->cross->gameObject()->activeSelf());
  // The cross is active at once but grows to full size over a moment.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Item(1)->cross->localScale().x, 1);
  EXPECT_EQ(selector->Selected(), 0);  // the long press did not also click
  selector->SelectScreen(1);  // a selection hides the crosses
  Seconds(0.3);
  EXPECT_FALSE(Item(1)->cross->gameObject()->activeSelf());
}

TEST_F(LedMatrixTest, PainterBuiltByCodeTakesItsSizeAtStart) {
  auto* body = Box("Display", canvasObject, {0, 0}, {288, 288});
  auto* p = body->gameObject()->AddComponent<LedScreenCode>();  // built with the default 8 x 8
  // Set after the component woke, so the pixels already built have the old size and must be
  // replaced at start.
  p->size = 16;
  p->pixelSize = 18;
  Step(2);
  EXPECT_EQ(p->matrix().Rows(), 16);
  EXPECT_EQ(p->pixelCount(), 256 - 4);
  EXPECT_EQ(body->gameObject()->childCount(), 252 + 1);  // the first pixels are gone; one hit area under them
}

TEST_F(LedMatrixTest, APictureGivenBeforeStartFillsThePainterAtItsOwnSize) {
  // Sizes changed after creation, and a picture before the first frame: no cell outside the
  // pixels built, and the picture whole once the painter has taken its size.
  struct Row {
    int size, corner;
  };
  // One size above the default 8 and one below it, so that the picture reaches past the first
  // pixels in one round and past the final ones in the other.
  for (const Row r : {Row{16, 1}, Row{4, 0}}) {
    SCOPED_TRACE(r.size);
    auto* body = Box("Display", canvasObject, {0, 0}, {288, 288});
    auto* p = body->gameObject()->AddComponent<LedScreenCode>();  // built with the default 8 x 8
    p->size = r.size;
    p->corner = r.corner;
    // Keeps the display at 288 units: 18 per pixel for 16, 72 for 4.
    p->pixelSize = 288.0f / static_cast<float>(r.size);
    // A sprite of its own, so that lit and unlit pixels can be told apart by comparing pointers.
    auto on = std::make_shared<engine::Sprite>();
    on->texture = "on";
    p->spriteOn = on;
    // Larger than a painter of size 4, which takes only the cells it has.
    BoolGrid picture(16, 16);
    // Near the far corner of the final size: (15, 14) for 16, which the default 8 x 8 cannot hold,
    // and (3, 2) for 4.
    picture.Set(r.size - 1, r.size - 2, true);
    picture.Set(1, 2, true);
    p->SetMatrix(picture);
    Step(2);
    EXPECT_EQ(p->matrix().Rows(), r.size);
    EXPECT_TRUE(p->matrix().Get(r.size - 1, r.size - 2));
    EXPECT_TRUE(p->matrix().Get(1, 2));
    ASSERT_NE(p->PixelImage(r.size - 1, r.size - 2), nullptr);
    EXPECT_EQ(p->PixelImage(r.size - 1, r.size - 2)->sprite(), p->spriteOn);
    // An unlit cell as the counter-check, so that a painter lighting everything would fail.
    EXPECT_NE(p->PixelImage(0, 2)->sprite(), p->spriteOn);
    // Removed, with a frame to finish, before the next round puts its display in the same place.
    engine::Destroy(body->gameObject());
    Step();
  }
}
