/*
 * Runs the drag components on a headless canvas: a test builds its objects, plays presses and
 * moves, then reads back positions, scales, counters or recorded messages. The chooser is handed
 * events made in the test instead of mouse input, and the chasers need no pointer. Recorders on
 * different objects write into one shared list, so the order of messages between them can be
 * compared. Time passes in whole frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Messages.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WidgetKit.h"
#include "ui/drag/Chaser.h"
#include "ui/drag/DragForwarding.h"
#include "ui/drag/Draggable.h"
#include "ui/drag/LongPressEventTrigger.h"

namespace {

std::vector<std::string> received;

// Puts the object's name before each message, so one list tells which object received what, and in
// which order.
struct DragRecorder : engine::Component, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
  void OnBeginDrag(engine::PointerEventData&) override { received.push_back(gameObject()->name() + ":Begin"); }
  void OnDrag(engine::PointerEventData&) override { received.push_back(gameObject()->name() + ":Drag"); }
  void OnEndDrag(engine::PointerEventData&) override { received.push_back(gameObject()->name() + ":End"); }
};

class DragTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The list is global to the file and outlives a test, so entries left by an earlier one would
    // spoil the comparison.
    received.clear();
  }
};

}  // namespace

TEST_F(DragTest, DraggableKeepsTheGrabPointUnderTheFingerAndRestsWhereDropped) {
  auto* box = Box("Tile", canvasObject, {0, 0}, {100, 100});
  auto* d = box->gameObject()->AddComponent<Draggable>();
  Step();
  // The box's centre is at pixel (400, 300), so this press grabs it 45 left of and 45 below the
  // centre. That offset must hold through the drag: with the pointer at (505, 305) the centre
  // belongs at (550, 350).
  MouseDown({355, 255});  // near the lower-left corner
  EXPECT_TRUE(d->dragging());
  MouseMove({455, 355});
  MouseMove({505, 305});
  EXPECT_NEAR(box->position().x, 400 + 150, 0.01f);
  EXPECT_NEAR(box->position().y, 300 + 50, 0.01f);
  // The scale is eased, so the test waits 16 frames before it expects the full 1.1, and again
  // after the release before it expects 1.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(box->localScale().x, 1.1f);
  MouseUp({505, 305});
  Seconds(0.25);
  EXPECT_FLOAT_EQ(box->localScale().x, 1);
  EXPECT_NEAR(box->position().x, 550, 0.01f);
}

TEST_F(DragTest, DraggableOnDragEventsIgnoresAPlainTap) {
  auto* box = Box("Tile", canvasObject, {0, 0}, {100, 100});
  auto* d = box->gameObject()->AddComponent<Draggable>();
  d->dragEvent = true;
  Step();
  Tap({400, 300});
  Seconds(0.25);
  EXPECT_FALSE(d->dragging());
  EXPECT_FLOAT_EQ(box->localScale().x, 1);
}

TEST_F(DragTest, LongPressFiresStrictlyAfterItsThresholdAndNotAfterADrag) {
  auto* list = Box("List", canvasObject, {0, 0}, {300, 300});
  auto* content = Rect("Content", list->gameObject(), {0, 0}, {300, 300});
  auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  auto* item = Box("Item", content->gameObject(), {0, 0}, {100, 100});
  auto* press = item->gameObject()->AddComponent<LongPressEventTrigger>();
  // Counts firings over three presses: one held, one released early, one turned into a drag. Only
  // the first may raise it, and only once however long it is held.
  int fired = 0;
  auto sub = press->onLongPress.Subscribe([&] { ++fired; });
  Step();

  MouseDown({400, 300});
  // Frame 64 lands exactly on the threshold and must not fire; frame 65 is the first one past it.
  Step(64);  // exactly one second after the press
  EXPECT_EQ(fired, 0);
  Step();
  EXPECT_EQ(fired, 1);
  Step(10);
  EXPECT_EQ(fired, 1);
  MouseUp({400, 300});

  MouseDown({400, 300});
  Step(10);
  MouseUp({400, 300});  // released early
  // Waiting well past the threshold shows that the release cancelled the press for good and did
  // not just delay it.
  Seconds(1.5);
  EXPECT_EQ(fired, 1);

  MouseDown({400, 300});
  MouseMove({400, 330});  // the list takes the drag
  Seconds(1.5);
  EXPECT_EQ(fired, 1);
  MouseUp({400, 330});
}

TEST_F(DragTest, ChooserSendsTheDragByItsFirstDirectionTiesGoVertical) {
  auto* chooser = engine::GameObject::Create("Chooser")->AddComponent<DragChooser>();
  auto* h = engine::GameObject::Create("H");
  auto* v = engine::GameObject::Create("V");
  h->AddComponent<DragRecorder>();
  v->AddComponent<DragRecorder>();
  chooser->horizontal = h;
  chooser->vertical = v;
  engine::PointerEventData e;
  e.pressPosition = {0, 0};
  // Equal distances on both axes are the tie, which goes to the vertical object. The next gesture
  // moves 9 across and 3 down, so the larger size wins whatever the sign.
  e.position = {5, 5};
  engine::SendMessage(chooser->gameObject(), "OnBeginDrag", e);
  engine::SendMessage(chooser->gameObject(), "OnDrag", e);
  engine::SendMessage(chooser->gameObject(), "OnEndDrag", e);
  e.position = {9, -3};
  chooser->OnBeginDrag(e);
  chooser->OnEndDrag(e);
  EXPECT_EQ(received, (std::vector<std::string>{"V:Begin", "V:Drag", "V:End", "H:Begin", "H:End"}));
  // The choice lasts for one gesture: ending it clears the target, so the next begin chooses
  // afresh.
  EXPECT_EQ(chooser->target(), nullptr);
}

TEST_F(DragTest, PassDragScrollsTheSurroundingList) {
  auto* list = Box("List", canvasObject, {0, 0}, {300, 300});
  // The content is 900 tall in a 300 list, so it has 300 to spare above and below and the 50-pixel
  // scroll meets no edge.
  auto* content = Rect("Content", list->gameObject(), {0, 0}, {300, 900});
  auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  auto* item = Box("Item", content->gameObject(), {0, 0}, {100, 100});
  item->gameObject()->AddComponent<DragRecorder>();  // the item's own drag handler would keep the drag
  item->gameObject()->AddComponent<PassDrag>();
  Step();
  float before = content->anchoredPosition().y;
  Drag({400, 300}, {400, 360});
  MouseUp({400, 360});
  EXPECT_NEAR(content->anchoredPosition().y - before, 50, 1);  // 60 moved less the 10-pixel threshold
  EXPECT_EQ(received.front(), "Item:Begin");
}

TEST_F(DragTest, ChasersGlideForASecondAfterACardGoes) {
  auto* grid = Rect("Grid", canvasObject, {0, 0}, {400, 100});
  auto* holder = Rect("Holder", grid->gameObject(), {0, 0}, {400, 100});
  std::vector<Chaser*> chasers;
  std::vector<engine::RectTransform*> places;
  for (int i = 0; i < 3; ++i) {
    places.push_back(Rect("Place", holder->gameObject(), {-100.0f + 100.0f * static_cast<float>(i), 0}, {80, 80}));
    auto* card = Rect("Card", holder->gameObject(), {0, 0}, {10, 10});
    auto* c = card->gameObject()->AddComponent<Chaser>();
    c->target = places.back();
    chasers.push_back(c);
  }
  // The cards start in the middle with size 10, yet after two frames they have the place and size
  // of their targets. Without a removal they follow at once and do not glide.
  Step(2);
  EXPECT_EQ(chasers[0]->gameObject()->parent(), grid->gameObject());  // moved up to the grandparent
  EXPECT_NEAR(chasers[2]->transform().position().x, places[2]->position().x, 0.01f);
  EXPECT_TRUE(engine::RectOf(chasers[2]->gameObject())->sizeDelta() == engine::Vector2(80, 80));

  // Removing one card's target sets the others gliding: card 2 heads from x 100 towards 0 and must
  // still be on its way after one frame.
  chasers[0]->DestroyTarget();
  places[2]->SetAnchoredPosition({0, 0});  // the layout closes up
  Step();
  float x = chasers[2]->transform().position().x;
  EXPECT_GT(x, places[2]->position().x);  // gliding, not jumping
  Seconds(1.1);
  EXPECT_NEAR(chasers[2]->transform().position().x, places[2]->position().x, 0.01f);
  // The chaser whose target is gone switches itself off, having nothing left to follow.
  EXPECT_FALSE(chasers[0]->enabled());
}
